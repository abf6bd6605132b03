/*
 * Checks which addresses the updater may contact. check_update_address is run over a table of
 * allowed and refused addresses, and check_update_endpoint adds a demand on the path of the
 * address that describes the latest version.
 */
#include "platform/gtk/update/address_rule.hpp"

#include <gtest/gtest.h>

namespace tessil::update {
namespace {

struct AddressCase {
  const char* url;
  bool allowed;
};

class UpdateAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(UpdateAddress, FollowsTheRule) {
  auto checked = check_update_address(GetParam().url);
  EXPECT_EQ(checked.ok(), GetParam().allowed) << GetParam().url << (checked ? "" : ": " + checked.error());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateAddress,
    testing::Values(AddressCase{"https://updates.tessil.test/latest.json", true},
                    AddressCase{"HTTPS://Updates.Tessil.Test/pkg", true},
                    AddressCase{"https://203.0.113.5:8443/pkg", true},
                    AddressCase{"http://127.0.0.1:8787/latest.json", true},
                    AddressCase{"http://127.200.3.4/pkg", true},
                    AddressCase{"http://localhost:8787/latest.json", true},
                    AddressCase{"http://LOCALHOST/pkg", true},
                    AddressCase{"http://[::1]:8787/pkg", true},
                    AddressCase{"http://updates.tessil.test/latest.json", false},
                    AddressCase{"http://128.0.0.1/pkg", false},
                    AddressCase{"http://10.0.0.1/pkg", false},
                    AddressCase{"http://localhost.evil.test/pkg", false},
                    AddressCase{"http://127.0.0.1.evil.test/pkg", false},
                    AddressCase{"http://[::2]/pkg", false},
                    AddressCase{"ftp://127.0.0.1/pkg", false},
                    AddressCase{"file:///tmp/tessil", false},
                    AddressCase{"//updates.tessil.test/pkg", false},
                    AddressCase{"latest.json", false}, AddressCase{"", false}));

TEST(UpdateEndpoint, MustEndInLatestJson) {
  EXPECT_TRUE(check_update_endpoint("https://updates.tessil.test/latest.json?channel=stable"));
  // A query after the file name is allowed, but the file must sit directly under the root:
  // /v1/latest.json is refused although it ends the same way.
  EXPECT_FALSE(check_update_endpoint("https://updates.tessil.test/v1/latest.json"));
  EXPECT_FALSE(check_update_endpoint("https://updates.tessil.test/update.json"));
  // The path is right here, so only the scheme can cause the refusal, and the message must say so.
  auto plain = check_update_endpoint("http://updates.tessil.test/latest.json");
  ASSERT_FALSE(plain);
  EXPECT_NE(plain.error().find("not https"), std::string::npos);
}

}  // namespace
}  // namespace tessil::update
