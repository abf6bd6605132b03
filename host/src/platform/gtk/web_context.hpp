#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

#include "lib/platform/services.hpp"
#include "platform/gtk/assets/asset_source.hpp"

namespace tessil::gtk {

/// The folders the web views keep their data in.
struct WebDataFolders {
  std::filesystem::path data;   ///< local storage, IndexedDB, cookies
  std::filesystem::path cache;
};

/// $XDG_DATA_HOME/Tessil/WebView and $XDG_CACHE_HOME/Tessil/WebView (with the usual defaults
/// under $HOME); none without a usable data folder.
std::optional<WebDataFolders> web_data_folders(DataDirs& dirs);

/// The one web context every window's view shares, so local storage and IndexedDB are common
/// to all windows and kept across restarts. It serves the app scheme from `assets` and marks
/// the scheme secure and CORS-enabled: without that, WebKit hands top-level loads of a custom
/// scheme to its network loader instead of the handler. Main thread only.
class WebContext {
 public:
  WebContext(AssetSource assets, DataDirs& dirs, LogSink& log);
  ~WebContext();
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;

  WebKitWebContext* context() const { return context_; }
  WebKitSettings* settings() const { return settings_; }

 private:
  static void serve(WebKitURISchemeRequest* request, gpointer self);

  AssetSource assets_;
  LogSink& log_;
  WebKitWebContext* context_ = nullptr;
  WebKitSettings* settings_ = nullptr;
};

}  // namespace tessil::gtk
