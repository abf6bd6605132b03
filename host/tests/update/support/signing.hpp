#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessil::testing {

/// Base64 (standard alphabet, padded) of `bytes`.
std::string base64(std::string_view bytes);

/// A minisign key pair made with libsodium at test time, which writes the same formats as
/// minisign and can also write the broken ones a verifier must refuse.
struct SigningKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> public_key{};
  std::array<std::uint8_t, 64> secret_key{};

  static SigningKey generate();

  /// Base64 of the .pub file, as the update key setting holds it.
  std::string public_key_setting() const;

  struct Options {
    std::string algorithm = "ED";  ///< "Ed" makes a legacy signature over the content itself
    std::string trusted_comment = "timestamp:1797508800\tfile:tessil";
    std::string written_comment{};  ///< the comment the file shows; the signed one when empty
    const SigningKey* claimed_key = nullptr;  ///< whose key id the signature names; this key's when null
    bool break_global_signature = false;
  };
  /// Base64 of the .minisig file for `content`.
  std::string sign(std::string_view content, const Options& options) const;
  std::string sign(std::string_view content) const { return sign(content, Options{}); }
};

}  // namespace tessil::testing
