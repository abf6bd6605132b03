/*
 * Finds, downloads, verifies and installs updates. `check` reads the manifest and stores the
 * package of a newer version under a fresh rid; `download_and_install` takes that entry out again
 * and passes it to `install`. There the package is streamed into a temporary file, which is hashed
 * and verified before it is renamed over the program. The mutex guards the table and the rid
 * counter and is not held during network work, while the atomic flag keeps installations apart.
 */
#include "platform/gtk/update/update_service.hpp"

#include "platform/gtk/update/address_rule.hpp"
#include "platform/gtk/update/minisign.hpp"
#include "platform/gtk/update/package_file.hpp"
#include "platform/gtk/update/progress_coalescer.hpp"

namespace tessil::update {

namespace {

// Collects the manifest's text.
class TextReceiver : public HttpReceiver {
 public:
  Status on_start(std::optional<std::uint64_t>) override { return {}; }
  Status on_data(std::string_view bytes) override {
    text.append(bytes);
    return {};
  }
  std::string text;
};

// Streams the package into its file and tells the page how far it has come.
class PackageReceiver : public HttpReceiver {
 public:
  // The progress callback captures `this`, so the receiver must stay at the address where it was
  // built. `events` is kept as a reference and has to outlive it.
  PackageReceiver(PackageFile& file, const UpdateEvents& events)
      : file_(file), events_(events), progress_([this](std::size_t bytes) {
          events_({{"event", "Progress"}, {"data", {{"chunkLength", bytes}}}});
        }) {}

  Status on_start(std::optional<std::uint64_t> content_length) override {
    // An unknown length is sent as 0, so the page cannot tell it from a length of zero.
    events_({{"event", "Started"}, {"data", {{"contentLength", content_length.value_or(0)}}}});
    return {};
  }
  Status on_data(std::string_view bytes) override {
    // Written first and counted after, so progress covers only bytes that reached the file.
    if (auto wrote = file_.write(bytes.data(), bytes.size()); !wrote) return wrote;
    progress_.add(bytes.size(), ProgressCoalescer::Clock::now());
    return {};
  }
  void on_wait() override { progress_.tick(ProgressCoalescer::Clock::now()); }
  // Rounds the time left up, so a wait does not end just before the bytes are due: 12.3 ms becomes
  // 13. Overdue bytes give 1 ms, not 0, and with nothing pending half a second will do.
  std::chrono::milliseconds wait_limit() override {
    auto due = progress_.due_in(ProgressCoalescer::Clock::now());
    if (!due) return std::chrono::milliseconds(500);
    return std::max(std::chrono::milliseconds(1), std::chrono::ceil<std::chrono::milliseconds>(*due));
  }
  // Flushes first, so the chunk lengths have reached their full sum when "Finished" arrives.
  // `install` calls this only after a complete download, and before the signature is verified:
  // "Finished" does not mean installed.
  void finish() {
    progress_.flush();
    events_({{"event", "Finished"}});
  }

 private:
  PackageFile& file_;
  const UpdateEvents& events_;
  ProgressCoalescer progress_;
};

// Clears the one-installation flag however the installation ends.
struct InstallingFlag {
  std::atomic<bool>& flag;
  ~InstallingFlag() { flag = false; }
};

}  // namespace

nlohmann::json FoundUpdate::to_json() const {
  return {{"rid", rid},
          {"version", version},
          {"date", date ? nlohmann::json(*date) : nlohmann::json()},
          {"body", body ? nlohmann::json(*body) : nlohmann::json()}};
}

Result<std::optional<FoundUpdate>> UpdateService::check() {
  if (auto allowed = check_update_endpoint(config_.endpoint); !allowed) {
    return fail("Failed to fetch update manifest: " + allowed.error());
  }
  TextReceiver receiver;
  if (auto fetched = http_get(config_.endpoint, config_.manifest_limits, receiver); !fetched) {
    return fail("Failed to fetch update manifest: " + fetched.error());
  }
  auto reading = read_manifest(receiver.text, config_.running);
  if (!reading) return Failure{reading.error()};
  if (!reading->newer) return std::optional<FoundUpdate>{};
  FoundUpdate found{0, reading->manifest.version_text, reading->manifest.pub_date, reading->manifest.notes};
  // Locked only now that the network work is done, so a slow endpoint does not hold up other
  // windows. Two checks that find the same version get two rids, each with its own table entry.
  std::lock_guard lock(mutex_);
  found.rid = next_rid_++;
  found_.emplace(found.rid, *reading->manifest.package);
  return std::optional<FoundUpdate>(std::move(found));
}

Status UpdateService::download_and_install(std::uint64_t rid, const UpdateEvents& events) {
  if (config_.pubkey.empty()) return fail("No update public key is configured");
  bool idle = false;
  // Tests and sets the flag in one step, so two calls at once cannot both pass. The guard is made
  // only after this succeeds; otherwise a refused call would clear the flag of the running
  // installation.
  if (!installing_.compare_exchange_strong(idle, true)) return fail("An update is already being installed");
  InstallingFlag clear{installing_};
  PackageRef package;
  {
    std::lock_guard lock(mutex_);
    auto found = found_.find(rid);
    if (found == found_.end()) return fail("Unknown update id");
    package = std::move(found->second);
    // Erased before the installation starts, so a failed attempt uses up the rid too and the page
    // has to check again.
    found_.erase(found);
  }
  return install(package, events);
}

Status UpdateService::install(const PackageRef& package, const UpdateEvents& events) {
  if (auto ready = init_sodium(); !ready) return fail("Signature verification failed: " + ready.error());
  auto key = parse_public_key(config_.pubkey);
  if (!key) return fail("Signature verification failed: " + key.error());
  // A signature that cannot even be read is refused before anything is downloaded.
  auto signature = parse_signature(package.signature);
  if (!signature) return fail("Signature verification failed: " + signature.error());
  if (auto allowed = check_update_address(package.url); !allowed) return fail("Download failed: " + allowed.error());

  auto target = config_.target();
  if (!target) return fail("Failed to install update: cannot find the program's file: " + target.error());
  // Each return below destroys `file`, which deletes the temporary file unless `install_over` has
  // renamed it.
  auto file = PackageFile::create_beside(*target);
  if (!file) return fail("Failed to install update: " + file.error());

  PackageReceiver receiver(*file, events);
  if (auto fetched = http_get(package.url, config_.package_limits, receiver); !fetched) {
    return fail("Download failed: " + fetched.error());
  }
  receiver.finish();

  auto hash = hash_file(file->fd());
  if (!hash) return fail("Signature verification failed: " + hash.error());
  if (auto verified = verify_signature(*key, *signature, *hash); !verified) {
    return fail("Signature verification failed: " + verified.error());
  }
  if (auto installed = file->install_over(*target); !installed) {
    return fail("Failed to install update: " + installed.error());
  }
  return {};
}

}  // namespace tessil::update
