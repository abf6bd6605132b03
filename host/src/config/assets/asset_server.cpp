/*
 * Answers a page request by probing the table with up to four candidate paths and stopping at the
 * first that yields bytes. Normalizing strips the leading slash, so each candidate puts one back
 * to match the table's rooted keys: "/maps/7" ends at "/index.html" after three misses.
 */
#include "config/assets/asset_server.hpp"

#include <array>

#include "config/assets/content_type.hpp"
#include "config/assets/request_path.hpp"

namespace tessil {

Result<ServedAsset> serve(const AssetTable& table, std::string_view raw_path, AssetMissLog* log) {
  const std::string path = normalize_request_path(raw_path);
  const std::array<std::string, 4> tries = {"/" + path, "/" + path + ".html", "/" + path + "/index.html",
                                            "/index.html"};
  for (std::size_t i = 0; i < tries.size(); ++i) {
    if (auto bytes = table.get(tries[i])) {
      return ServedAsset{tries[i], std::move(*bytes), content_type_for(tries[i])};
    }
    if (!log) continue;
    if (i + 1 < tries.size()) {
      log->debug("asset " + tries[i] + " not found, trying " + tries[i + 1]);
    } else {
      log->error("asset " + tries[i] + " not found either; nothing to answer " + path + " with");
    }
  }
  return fail(std::string(kAssetNotFound) + path);
}

}  // namespace tessil
