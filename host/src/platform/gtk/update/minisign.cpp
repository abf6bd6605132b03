/*
 * Reads minisign key and signature files and checks a file's hash against them with libsodium.
 * Both parsers undo two layers of Base64: one around the whole file, one around the key or
 * signature line inside it. A caller passes the hash from hash_file to verify_signature, which
 * tests the algorithm, the key id, the signature and last the trusted comment. init_sodium belongs
 * before all of this, since libsodium must be started before its other functions are used.
 */
#include "platform/gtk/update/minisign.hpp"

#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tessil::update {

namespace {

constexpr std::string_view kTrustedPrefix = "trusted comment: ";

Result<std::vector<std::uint8_t>> decode_base64(std::string_view text, const char* what) {
  // Four characters give at most three bytes, and the extra 3 cover an incomplete last group:
  // "SGk=" gets room for 6 bytes and uses 2.
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium reports success even if it stopped early, so the comparison
  // with the text's end is what rejects trailing characters.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return fail(std::string(what) + " is not valid Base64");
  }
  bytes.resize(length);
  return bytes;
}

// The file's lines without their line breaks ("\n" or "\r\n"); a last empty line is dropped.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    // Once the last line break is removed the text is empty and the loop ends, so "a\r\nb\n" gives
    // "a" and "b". Empty lines in between are kept, which the parsers need because they pick lines
    // by index.
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The decoder is told to ignore no characters, so a line break at the end of a pasted key would
// otherwise make it fail.
std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

Status init_sodium() {
  // sodium_init returns 1 when the library is already running, so only a negative value is a
  // failure.
  if (sodium_init() < 0) return fail("libsodium could not start");
  return {};
}

Result<PublicKey> parse_public_key(std::string_view base64_file) {
  auto file = decode_base64(trimmed(base64_file), "the public key");
  if (!file) return Failure{file.error()};
  auto lines = lines_of(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
  if (lines.size() < 2) return fail("the public key is not a minisign public-key file");
  auto line = decode_base64(lines[1], "the public key's key line");
  if (!line) return Failure{line.error()};
  // The 42 bytes are "Ed" at 0, the key id at 2 to 9 and the key at 10 to 41. The size test comes
  // first so that the comparison and copies stay within the data.
  if (line->size() != 2 + 8 + 32 || std::memcmp(line->data(), "Ed", 2) != 0) {
    return fail("the public key is not an Ed25519 minisign key");
  }
  PublicKey key;
  std::memcpy(key.key_id.data(), line->data() + 2, 8);
  std::memcpy(key.key.data(), line->data() + 10, 32);
  return key;
}

Result<Signature> parse_signature(std::string_view base64_file) {
  auto file = decode_base64(trimmed(base64_file), "the signature");
  if (!file) return Failure{file.error()};
  auto lines = lines_of(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
  // The four lines are a comment, the signature line, the trusted comment and the global
  // signature.
  if (lines.size() < 4) return fail("the signature is not a minisign signature file");
  auto line = decode_base64(lines[1], "the signature line");
  if (!line) return Failure{line.error()};
  // Only the length is judged here; the two algorithm bytes are stored for verify_signature to
  // decide on.
  if (line->size() != 2 + 8 + 64) return fail("the signature line has the wrong length");
  if (lines[2].rfind(kTrustedPrefix, 0) != 0) return fail("the signature has no trusted comment");
  auto global = decode_base64(lines[3], "the global signature");
  if (!global) return Failure{global.error()};
  if (global->size() != 64) return fail("the global signature has the wrong length");
  Signature signature;
  std::memcpy(signature.algorithm.data(), line->data(), 2);
  std::memcpy(signature.key_id.data(), line->data() + 2, 8);
  std::memcpy(signature.signature.data(), line->data() + 10, 64);
  signature.trusted_comment = lines[2].substr(kTrustedPrefix.size());
  std::memcpy(signature.global_signature.data(), global->data(), 64);
  return signature;
}

Result<FileHash> hash_file(int fd) {
  crypto_generichash_state state;
  // Without a key and at the maximum length of 64 bytes, which has to match the size of FileHash.
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  std::vector<unsigned char> buffer(1 << 20);
  for (off_t offset = 0;;) {
    // pread takes its own offset, so hashing starts at byte 0 wherever the descriptor stands and
    // leaves its position unchanged.
    ssize_t got = ::pread(fd, buffer.data(), buffer.size(), offset);
    // An interrupted read is repeated at the same offset; nothing has been added to the hash yet.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(std::string("cannot read the package: ") + std::strerror(errno));
    if (got == 0) break;
    crypto_generichash_update(&state, buffer.data(), static_cast<unsigned long long>(got));
    offset += got;
  }
  FileHash hash{};
  crypto_generichash_final(&state, hash.data(), hash.size());
  return hash;
}

Status verify_signature(const PublicKey& key, const Signature& signature, const FileHash& hash) {
  if (std::memcmp(signature.algorithm.data(), "Ed", 2) == 0) {
    return fail("legacy (Ed) signatures are not accepted; sign with a prehashed (ED) signature");
  }
  if (std::memcmp(signature.algorithm.data(), "ED", 2) != 0) return fail("unknown signature algorithm");
  // The id is only a label, so equal ids prove nothing; this test gives a wrong key a clearer
  // error than the failed signature check would.
  if (signature.key_id != key.key_id) return fail("the package was signed with a different key (key ids differ)");
  // The signed message is the 64-byte hash, not the file's contents.
  if (crypto_sign_verify_detached(signature.signature.data(), hash.data(), hash.size(), key.key.data()) != 0) {
    return fail("the signature does not match the package");
  }
  // The global signature covers the 64 signature bytes followed by the comment, so a 20-byte
  // comment makes an 84-byte message. A comment taken from another signature therefore fails.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(), key.key.data()) !=
      0) {
    return fail("the trusted comment does not match its signature");
  }
  return {};
}

}  // namespace tessil::update
