#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"

namespace tessil::update {

/// A minisign public key: the key line of the .pub file, "Ed" + key id + Ed25519 key.
struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

/// A minisign signature: the .minisig file's signature line ("ED" + key id + signature of the
/// file's BLAKE2b-512 hash), its trusted comment and the global signature that binds the two.
struct Signature {
  std::array<std::uint8_t, 2> algorithm{};
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  ///< the text after "trusted comment: "
  std::array<std::uint8_t, 64> global_signature{};
};

/// The BLAKE2b-512 hash that "ED" signatures sign.
using FileHash = std::array<std::uint8_t, 64>;

/// Reads the Base64 text of a .pub file (the update key setting).
Result<PublicKey> parse_public_key(std::string_view base64_file);
/// Reads the Base64 text of a .minisig file (the manifest's `signature`).
Result<Signature> parse_signature(std::string_view base64_file);

/// Hashes a file as "ED" signatures expect, reading it in pieces.
Result<FileHash> hash_file(int fd);

/// Checks that `signature` is a prehashed ("ED") signature by `key` of the file with `hash`, and
/// that its trusted comment is the one signed. Legacy "Ed" signatures are refused.
Status verify_signature(const PublicKey& key, const Signature& signature, const FileHash& hash);

/// Starts libsodium once; safe to call from any thread, any number of times.
Status init_sodium();

}  // namespace tessil::update
