#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessil::gtk {

/// A file answered to a request of the app scheme.
struct PageAsset {
  std::string bytes;
  std::string content_type;
};

/// Answers the path of an app-scheme request (as the request carries it, with its leading "/")
/// with the file to serve, or none. Called on a pool thread, so it may take its time.
using AssetSource = std::function<std::optional<PageAsset>(std::string_view request_path)>;

/// One file compiled into the executable.
struct EmbeddedFile {
  std::string_view path;  ///< "/index.html", "/assets/app.js", ...
  std::string_view bytes;
};

/// Serves `files` with the pages' fallback rule: the path itself, then with ".html", then with
/// "/index.html", and at last "/index.html", so every client-side route starts the front end.
AssetSource embedded_file_source(std::span<const EmbeddedFile> files);

/// The content type of a path, from its extension.
std::string content_type_for(std::string_view path);

}  // namespace tessil::gtk
