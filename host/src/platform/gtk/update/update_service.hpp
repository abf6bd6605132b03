#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "lib/core/result.hpp"
#include "platform/gtk/update/http_get.hpp"
#include "platform/gtk/update/manifest.hpp"
#include "platform/gtk/update/semver.hpp"

namespace tessil::update {

inline constexpr std::size_t kManifestCap = 1024 * 1024;
inline constexpr std::size_t kPackageCap = 512ull * 1024 * 1024;

struct UpdateConfig {
  std::string endpoint;  ///< the manifest's address; its path is "/latest.json"
  std::string pubkey;    ///< Base64 of the minisign .pub file; empty when none is configured
  Version running;       ///< the version of this program
  /// The file an installed package replaces: the real path of the running executable.
  std::function<Result<std::filesystem::path>()> target;
  HttpLimits manifest_limits{.max_bytes = kManifestCap, .timeout = std::chrono::seconds(30)};
  HttpLimits package_limits{.max_bytes = kPackageCap};
};

/// A newer version the endpoint offers, as `check` answers it to the page.
struct FoundUpdate {
  std::uint64_t rid = 0;  ///< names this found update for `download_and_install`
  std::string version;
  std::optional<std::string> date;
  std::optional<std::string> body;

  nlohmann::json to_json() const;
};

/// Receives the download's events for the page: {"event":"Started","data":{"contentLength":N}},
/// {"event":"Progress","data":{"chunkLength":n}} … and {"event":"Finished"}.
using UpdateEvents = std::function<void(const nlohmann::json& event)>;

/// The updater behind `plugin:updater|check` and `|download_and_install`. Every window checks on
/// its own, so found updates sit in a table behind a lock; each may be installed once, and only
/// one installation runs at a time. Both calls block: run them off the main thread.
class UpdateService {
 public:
  explicit UpdateService(UpdateConfig config) : config_(std::move(config)) {}

  /// Asks the endpoint; none when it offers nothing newer than the running version.
  Result<std::optional<FoundUpdate>> check();

  /// Downloads the package of `rid` beside the program, verifies its signature with the
  /// configured key and only then puts it in the program's place. On any failure the program's
  /// file is unchanged and the temporary file is gone.
  Status download_and_install(std::uint64_t rid, const UpdateEvents& events);

 private:
  Status install(const PackageRef& package, const UpdateEvents& events);

  UpdateConfig config_;
  std::mutex mutex_;
  std::map<std::uint64_t, PackageRef> found_;
  std::uint64_t next_rid_ = 1;
  std::atomic<bool> installing_{false};
};

}  // namespace tessil::update
