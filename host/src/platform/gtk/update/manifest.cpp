/*
 * Turns manifest text into a Manifest and tells whether its version is newer than the running one.
 * The checks go from the outside in: the JSON, the version, the optional texts and then, for a
 * newer version only, this platform's package. The first failed check ends the reading with its
 * reason.
 */
#include "platform/gtk/update/manifest.hpp"

#include "lib/json/bounded_parser.hpp"

namespace tessil::update {

namespace {

Failure invalid(const std::string& reason) { return fail("Invalid update manifest: " + reason); }

// A text member: absent or null gives none; any other type is an error.
Result<std::optional<std::string>> optional_text(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::optional<std::string>{};
  if (!found->is_string()) return invalid(std::string("`") + key + "` is not a string");
  return std::optional<std::string>(found->get<std::string>());
}

}  // namespace

Result<ManifestReading> read_manifest(std::string_view text, const Version& running) {
  auto parsed = parse_bounded_json(text);
  if (!parsed) return invalid(parsed.error());
  const nlohmann::json& root = *parsed;
  if (!root.is_object()) return invalid("not a JSON object");

  ManifestReading reading;
  Manifest& manifest = reading.manifest;
  auto version = root.find("version");
  if (version == root.end() || !version->is_string()) return invalid("`version` is missing or not a string");
  manifest.version_text = version->get<std::string>();
  auto parsed_version = parse_version(manifest.version_text);
  if (!parsed_version) return invalid(parsed_version.error());
  manifest.version = *parsed_version;
  auto notes = optional_text(root, "notes");
  // The error already carries the prefix from invalid(), so it is passed on unchanged.
  if (!notes) return Failure{notes.error()};
  manifest.notes = *notes;
  auto date = optional_text(root, "pub_date");
  if (!date) return Failure{date.error()};
  manifest.pub_date = *date;

  // An equal version is not newer. Returning here leaves the package unset, and a missing or
  // malformed `platforms` goes unreported.
  reading.newer = manifest.version > running;
  if (!reading.newer) return reading;

  auto platforms = root.find("platforms");
  if (platforms == root.end() || !platforms->is_object()) return invalid("`platforms` is missing or not an object");
  auto entry = platforms->find(std::string(kPlatformKey));
  // Uses fail() rather than invalid(): the manifest is well formed but offers nothing for this
  // platform.
  if (entry == platforms->end()) return fail("Update manifest has no entry for " + std::string(kPlatformKey));
  if (!entry->is_object()) return invalid("`platforms." + std::string(kPlatformKey) + "` is not an object");
  PackageRef package;
  for (auto [key, out] : {std::pair{"url", &package.url}, std::pair{"signature", &package.signature}}) {
    auto member = entry->find(key);
    // An empty string is refused like a missing one, so a package that is set has both texts.
    if (member == entry->end() || !member->is_string() || member->get<std::string>().empty()) {
      return invalid("`platforms." + std::string(kPlatformKey) + "." + key + "` is missing or not a string");
    }
    *out = member->get<std::string>();
  }
  manifest.package = std::move(package);
  return reading;
}

}  // namespace tessil::update
