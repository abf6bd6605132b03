#pragma once

#include <string_view>

namespace tessil {

/// The settings the executable was built with (CMake cache variables of the same names). They
/// are compiled in: nothing is read from outside the executable at run time.
struct BuildSettings {
  std::string_view identifier;       ///< TESSIL_IDENTIFIER, a reverse-domain identifier
  std::string_view update_endpoint;  ///< TESSIL_UPDATE_ENDPOINT, its path is "/latest.json"
  std::string_view update_pubkey;    ///< TESSIL_UPDATE_PUBKEY, Base64 of a minisign public key, or empty
  std::string_view frontend_dir;     ///< TESSIL_FRONTEND_DIR, relative to the host's source folder
};

extern const BuildSettings kBuildSettings;

}  // namespace tessil
