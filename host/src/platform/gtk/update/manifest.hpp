#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"
#include "platform/gtk/update/semver.hpp"

namespace tessil::update {

/// The key of this platform's entry in a manifest's `platforms`.
inline constexpr std::string_view kPlatformKey = "linux-x86_64";

/// One platform's package: where it is and its minisign signature (Base64 of the .minisig file).
struct PackageRef {
  std::string url;
  std::string signature;
};

/// The update endpoint's answer:
///   {"version": "1.0.10", "notes": "…", "pub_date": "2026-12-17T12:00:00Z",
///    "platforms": {"linux-x86_64": {"url": "https://…", "signature": "…"}}}
struct Manifest {
  std::string version_text;
  Version version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  /// This platform's entry; read only when the version is newer than the running one.
  std::optional<PackageRef> package;
};

/// What reading a manifest came to: no newer version, or a newer one with its package.
struct ManifestReading {
  Manifest manifest;
  bool newer = false;
};

/// Reads the manifest text (nesting capped like every outside JSON) and compares its version
/// with `running`. Fails with "Invalid update manifest: …", or "Update manifest has no entry for
/// linux-x86_64" when a newer version names no package for this platform.
Result<ManifestReading> read_manifest(std::string_view text, const Version& running);

}  // namespace tessil::update
