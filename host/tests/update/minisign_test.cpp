/*
 * Checks the minisign verifier against signatures from two sources: the real minisign program and
 * the SigningKey helper. The fixture's verify runs the whole path: parse the key, parse the
 * signature, hash a file with the content, then compare, and it returns the first error. The
 * forgery table changes one thing at a time and expects the error of the step that must catch it.
 * The error text matters as much as the refusal, since it shows which check fired.
 */
#include "platform/gtk/update/minisign.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "update/support/update_fixture.hpp"

namespace tessil::update {
namespace {

using testing::SigningKey;

class Minisign : public testing::TempHome {
 protected:
  // Verifies `signature` of `content` with `key_setting`, as the updater does.
  Status verify(const std::string& key_setting, const std::string& signature, const std::string& content) {
    // libsodium has to be initialised before the other steps use it. An EXPECT is used because an
    // ASSERT cannot return from a method with a result.
    EXPECT_TRUE(init_sodium());
    auto key = parse_public_key(key_setting);
    // Errors come back in the order of the steps, so a bad key is reported even when the signature
    // is bad too.
    if (!key) return Failure{key.error()};
    auto parsed = parse_signature(signature);
    if (!parsed) return Failure{parsed.error()};
    const auto path = home() / "package";
    testing::write_bytes(path, content);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    auto hash = hash_file(fd);
    ::close(fd);
    if (!hash) return Failure{hash.error()};
    return verify_signature(*key, *parsed, *hash);
  }

  // 32 bytes longer than 3 MiB (17 of padding and 15 of text), so the hash has to cover a short
  // tail after the large part.
  const std::string content = std::string(3 * 1024 * 1024 + 17, 'p') + "the new program";
};

TEST_F(Minisign, AcceptsWhatTheRealMinisignSigned) {
  auto files = testing::minisign_sign(home() / "keys", content, "timestamp:1797508800\tfile:tessil-1.0.10");
  // 152 Base64 characters stand for 112 to 114 bytes: a comment line and a line of 56 characters
  // that codes the 42 key bytes (2 of algorithm, 8 of key id, 32 of key).
  EXPECT_EQ(files.public_key_setting.size(), 152u);  // the length the setting expects
  EXPECT_TRUE(verify(files.public_key_setting, files.signature, content));
  auto changed = verify(files.public_key_setting, files.signature, content + "!");
  ASSERT_FALSE(changed);
  EXPECT_EQ(changed.error(), "the signature does not match the package");
}

TEST_F(Minisign, AcceptsOurOwnSigningHelper) {
  auto key = SigningKey::generate();
  EXPECT_TRUE(verify(key.public_key_setting(), key.sign(content), content));
}

struct Forgery {
  const char* name;
  const char* error;
};

// Inherits the fixture for verify and content, and adds only the parameter.
class Forgeries : public Minisign, public ::testing::WithParamInterface<Forgery> {};

TEST_P(Forgeries, AreRefused) {
  const auto key = SigningKey::generate();
  const auto other = SigningKey::generate();
  const std::string name = GetParam().name;
  std::string key_setting = key.public_key_setting();
  std::string signature;
  std::string signed_content = content;
  if (name == "garbage") {
    signature = "!!not*base64!!";
  } else if (name == "garbage-inside") {
    // The outer Base64 is valid here, so the refusal has to come from decoding the lines inside.
    signature = testing::base64("untrusted comment: x\n%%%%\ntrusted comment: t\nAAAA\n");
  } else if (name == "truncated") {
    signature = testing::base64("untrusted comment: x\n");
  } else if (name == "wrong-key-id") {
    // Signed with the right key but naming the other key's id: the id alone is enough to refuse
    // it.
    signature = key.sign(content, {.claimed_key = &other});
  } else if (name == "changed-package") {
    // The signature covers the content without its first byte, while verify gets all of it.
    signature = key.sign(content.substr(1));
  } else if (name == "changed-comment") {
    // The package signature still holds. Only the global signature, which covers the trusted
    // comment, can reveal the swapped text.
    signature = key.sign(content, {.trusted_comment = "timestamp:1\tfile:tessil", .written_comment = "timestamp:1\tfile:evil"});
  } else if (name == "other-key") {
    // The reverse of wrong-key-id: the named id matches, so only the signature check itself can
    // fail.
    signature = other.sign(content, {.claimed_key = &key});
  } else if (name == "legacy") {
    signature = key.sign(content, {.algorithm = "Ed"});
  } else if (name == "broken-global") {
    signature = key.sign(content, {.break_global_signature = true});
  } else if (name == "garbage-key") {
    // Well-formed Base64, so the refusal comes from the form of the key file. The signature is a
    // good one, to leave the key as the only fault.
    key_setting = "AAAA";
    signature = key.sign(content);
  }
  auto verified = verify(key_setting, signature, signed_content);
  ASSERT_FALSE(verified);
  EXPECT_NE(verified.error().find(GetParam().error), std::string::npos) << verified.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Forgeries,
    ::testing::Values(Forgery{"garbage", "not valid Base64"}, Forgery{"garbage-inside", "not valid Base64"},
                      Forgery{"truncated", "not a minisign signature file"},
                      Forgery{"wrong-key-id", "different key"},
                      Forgery{"changed-package", "does not match the package"},
                      Forgery{"changed-comment", "trusted comment does not match"},
                      Forgery{"other-key", "does not match the package"}, Forgery{"legacy", "legacy (Ed)"},
                      Forgery{"broken-global", "trusted comment does not match"},
                      Forgery{"garbage-key", "not a minisign public-key file"}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest allows no dashes in the names of parameterised tests.
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

}  // namespace
}  // namespace tessil::update
