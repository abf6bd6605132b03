#pragma once

#include <string>
#include <string_view>

#include "config/assets/asset_table.hpp"
#include "lib/core/result.hpp"

namespace tessil {

/// An answer to a page's request: the table path that answered, its bytes and content type.
/// Nothing else goes with it: no content-security policy and no extra headers.
struct ServedAsset {
  std::string path;
  Bytes bytes;
  std::string_view content_type;
};

/// Where serving reports its misses. Both levels are off unless the shell passes a log.
class AssetMissLog {
 public:
  virtual ~AssetMissLog() = default;
  /// A miss that still has a fallback to try.
  virtual void debug(std::string_view line) = 0;
  /// The last fallback missed too.
  virtual void error(std::string_view line) = 0;
};

/// The text of the answer when not even "index.html" can be served.
inline constexpr std::string_view kAssetNotFound = "asset not found: ";

/// Answers a request path from the table alone (it never touches the disk): the path itself,
/// then path + ".html", then path + "/index.html", then "index.html". The front end routes on
/// the client, so every page address it uses, and anything else missing, gets index.html.
/// A file whose stream is damaged counts as missing. When nothing answers, the failure text is
/// `kAssetNotFound` followed by the path asked for.
Result<ServedAsset> serve(const AssetTable& table, std::string_view raw_path, AssetMissLog* log = nullptr);

}  // namespace tessil
