#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/assets/asset_table.hpp"

namespace tessil::gtk {

/// A file answered to a request of the app scheme.
struct PageAsset {
  Bytes bytes;
  std::string content_type;
};

/// Answers the path of an app-scheme request (as the request carries it, with its leading "/")
/// with the file to serve, or none. Called on a pool thread, so it may take its time.
using AssetSource = std::function<std::optional<PageAsset>(std::string_view request_path)>;

/// Serves `table` (which must outlive the source) with the pages' fallback rule: the path
/// itself, then with ".html", then with "/index.html", and at last "/index.html", so every
/// client-side route starts the front end.
AssetSource table_asset_source(const AssetTable& table);

}  // namespace tessil::gtk
