/*
 * Adapts the asset table's lookup to the page source interface, copying the content type into an
 * owned string; the table itself is held by reference.
 */
#include "platform/gtk/assets/asset_source.hpp"

#include "config/assets/asset_server.hpp"

namespace tessil::gtk {

AssetSource table_asset_source(const AssetTable& table) {
  return [&table](std::string_view request_path) -> std::optional<PageAsset> {
    auto served = serve(table, request_path);
    if (!served) return std::nullopt;
    return PageAsset{std::move(served->bytes), std::string(served->content_type)};
  };
}

}  // namespace tessil::gtk
