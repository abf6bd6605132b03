/*
 * Produces keys and signature files in minisign's format with libsodium, including deliberately
 * inconsistent ones. A file is built in two layers: the binary fields become Base64 lines between
 * comment lines, and the whole text is Base64 again, as the updater's setting and manifest carry
 * it. The options of sign each disturb one part and leave the rest consistent.
 */
#include "update/support/signing.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace tessil::testing {

std::string base64(std::string_view bytes) {
  // The libsodium length includes the terminating zero, which is cut off below.
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

namespace {

std::string as_text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

SigningKey SigningKey::generate() {
  // A repeated call returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  SigningKey key;
  crypto_sign_keypair(key.public_key.data(), key.secret_key.data());
  randombytes_buf(key.key_id.data(), key.key_id.size());
  return key;
}

std::string SigningKey::public_key_setting() const {
  // 2 + 8 + 32 = 42 bytes, which makes 56 Base64 characters without padding.
  const std::string line = "Ed" + as_text(key_id.data(), 8) + as_text(public_key.data(), 32);
  return base64("untrusted comment: minisign public key\n" + base64(line) + "\n");
}

std::string SigningKey::sign(std::string_view content, const Options& options) const {
  std::vector<std::uint8_t> message;
  if (options.algorithm == "ED") {
    // ED signs a 64-byte BLAKE2b hash of the content instead of the content, so a verifier needs
    // only the hash of the file.
    message.resize(crypto_generichash_BYTES_MAX);
    crypto_generichash(message.data(), message.size(), reinterpret_cast<const unsigned char*>(content.data()),
                       content.size(), nullptr, 0);
  } else {
    message.assign(content.begin(), content.end());
  }
  std::array<std::uint8_t, 64> signature{};
  crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(), secret_key.data());
  // Changes only the id that is written; the signature is still made with this key's secret.
  const auto& named = options.claimed_key != nullptr ? options.claimed_key->key_id : key_id;
  const std::string line = options.algorithm + as_text(named.data(), 8) + as_text(signature.data(), 64);

  // The global signature covers the package signature followed by the signed comment, not the
  // written one, so a differing written_comment makes it fail.
  std::string global_message = as_text(signature.data(), 64) + options.trusted_comment;
  std::array<std::uint8_t, 64> global{};
  crypto_sign_detached(global.data(), nullptr, reinterpret_cast<const unsigned char*>(global_message.data()),
                       global_message.size(), secret_key.data());
  // One flipped bit after signing breaks this signature and leaves the package signature valid.
  if (options.break_global_signature) global[0] ^= 1;
  const std::string& shown = options.written_comment.empty() ? options.trusted_comment : options.written_comment;
  return base64("untrusted comment: signature from minisign secret key\n" + base64(line) + "\ntrusted comment: " +
                shown + "\n" + base64(as_text(global.data(), 64)) + "\n");
}

}  // namespace tessil::testing
