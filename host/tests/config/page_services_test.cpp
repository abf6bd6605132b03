/*
 * Drives the shell-open and clipboard commands through a ServiceRegistry with the built-in
 * permission table, with an in-memory opener and clipboard behind them. SetUp registers both
 * groups of handlers; call() then routes one command as a local page in window `main` and hands
 * back its answer. The tests compare that answer with what the fakes hold, so a refusal has to
 * show both an error and no launch or write.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/permissions/permission_table.hpp"
#include "config/services/clipboard_services.hpp"
#include "config/services/service_registry.hpp"
#include "config/services/shell_services.hpp"
#include "lib/platform/openable_address.hpp"

namespace tessil {
namespace {

using nlohmann::json;

// The address is recorded before `failure` is looked at, so a launch that fails still leaves its
// entry. An empty `opened` therefore means the opener was not reached at all.
class RecordingOpener : public UrlOpener {
 public:
  Status open(const std::string& url) override {
    opened.push_back(url);
    if (failure) return fail(*failure);
    return {};
  }
  std::vector<std::string> opened;
  std::optional<std::string> failure;
};

// Unset and empty `text` differ: unset answers with the kClipboardHoldsNoText error, while an
// empty string is read back as a normal value.
class MemoryClipboard : public Clipboard {
 public:
  void read_text(TextReceiver done) override {
    if (text) {
      done(*text);
    } else {
      done(fail(std::string(kClipboardHoldsNoText)));
    }
  }
  Status write_text(const std::string& value) override {
    text = value;
    return {};
  }
  std::optional<std::string> text;
};

class PageServices : public testing::Test {
 protected:
  void SetUp() override {
    add_shell_services(registry, checked);
    add_clipboard_services(registry, clipboard);
  }

  // The answer has to arrive before route() returns, because the callback writes to a local of
  // this method. Both expectations are non-fatal, so the `no answer` error is returned when
  // nothing came and the caller has no empty optional to unwrap.
  Answer call(const std::string& command, json args) {
    const WindowRef caller{1, "main"};
    const ArgPayload payload = ArgPayload::of_json(std::move(args));
    std::optional<Answer> answered;
    const AnswerFn answer = [&](Answer a) { answered.emplace(std::move(a)); };
    const std::string name = command;
    EXPECT_TRUE(registry.route(PluginCall{caller, true, name, payload, answer}));
    EXPECT_TRUE(answered.has_value());
    return answered ? std::move(*answered) : Answer(fail("no answer"));
  }

  // Declaration order matters: `registry` is built from `permissions` and `checked` from `opener`,
  // so each must follow the object it takes.
  PermissionTable permissions = PermissionTable::built_in();
  ServiceRegistry registry{permissions};
  RecordingOpener opener;
  CheckedUrlOpener checked{opener};
  MemoryClipboard clipboard;
};

TEST_F(PageServices, OpensWebAndMailAddresses) {
  for (const char* url : {"https://example.com/a?b#c", "mailto:a@b.c", "http://localhost:8080/x y"}) {
    auto answer = call("plugin:shell|open", {{"url", url}});
    // The third address contains a space and must be refused, which is why the list of opened
    // addresses below has two entries.
    if (std::string(url).find(' ') != std::string::npos) {
      EXPECT_FALSE(answer) << url;
      continue;
    }
    ASSERT_TRUE(answer) << url << ": " << answer.error();
    EXPECT_EQ(*answer, nullptr);
  }
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.com/a?b#c", "mailto:a@b.c"}));
}

TEST_F(PageServices, RefusesOtherAddressesAndLaunchesNothing) {
  const std::vector<std::string> refused = {
      "file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "tessil://localhost/", "smb://host/x",
      "example.com", "http://", "https:///path", "https://example.com/a\nb", "https://example.com/\r",
      "https://example.com/" + std::string(kMaxOpenableAddress, 'a'), "", "mailto:", "HTTP:/example.com",
      "https://exa mple.com/", "https://example.com/%", "\thttps://example.com/",
  };
  for (const auto& url : refused) {
    auto answer = call("plugin:shell|open", {{"url", url}});
    ASSERT_FALSE(answer) << url;
    EXPECT_EQ(answer.error(), kRefusedAddress) << url;
  }
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(PageServices, AcceptsAddressesUpToTheLimitInAnyLetterCase) {
  std::string longest = "https://example.com/";
  // Pads the 20-character prefix to exactly kMaxOpenableAddress characters, so the limit itself
  // must still be accepted.
  longest += std::string(kMaxOpenableAddress - longest.size(), 'a');
  for (const std::string& url : {longest, std::string("HTTPS://Example.COM/"), std::string("MailTo:a@b.c")}) {
    EXPECT_TRUE(call("plugin:shell|open", {{"url", url}})) << url.substr(0, 40);
  }
  EXPECT_EQ(opener.opened.size(), 3u);
}

TEST_F(PageServices, ALaunchFailureIsTheCallsError) {
  opener.failure = std::string(kFailedToOpen) + "no browser";
  auto answer = call("plugin:shell|open", {{"url", "https://example.com/"}});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "Failed to open address: no browser");
}

TEST_F(PageServices, ArgumentErrorsOpenAndWriteNothing) {
  clipboard.text = "kept";
  const std::vector<std::pair<std::string, json>> cases = {
      {"plugin:shell|open", json::object()},
      {"plugin:shell|open", {{"url", 7}}},
      {"plugin:shell|open", {{"url", nullptr}}},
      {"plugin:clipboard-manager|write_text", json::object()},
      {"plugin:clipboard-manager|write_text", {{"text", json::array({"a"})}}},
      {"plugin:clipboard-manager|write_text", {{"text", nullptr}}},
  };
  for (const auto& [command, args] : cases) {
    auto answer = call(command, args);
    ASSERT_FALSE(answer) << command << " " << args.dump();
    // For `plugin:shell|open` this gives key `url` and name `open`: the error names the command
    // without its plugin prefix. Only the start of the message is compared, so the reason after
    // the colon may vary.
    const std::string key = command.ends_with("open") ? "url" : "text";
    const std::string name = command.substr(command.find('|') + 1);
    EXPECT_EQ(answer.error().rfind("invalid args `" + key + "` for command `" + name + "`: ", 0), 0u) << answer.error();
  }
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_EQ(clipboard.text, "kept");
}

TEST_F(PageServices, ClipboardTextTravelsExactly) {
  auto empty = call("plugin:clipboard-manager|read_text", json::object());
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error(), "Clipboard holds no text");
  // The last case writes an empty string, which must read back as text and not as the error seen
  // before the first write.
  for (const std::string text : {"a  b\r\nc", " lead and trail \n", "héllo\n🙂 tab\there", ""}) {
    auto written = call("plugin:clipboard-manager|write_text", {{"text", text}});
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(*written, nullptr);
    EXPECT_EQ(clipboard.text, text);
    auto read = call("plugin:clipboard-manager|read_text", json::object());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, text);
  }
}

}  // namespace
}  // namespace tessil
