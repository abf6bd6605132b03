/*
 * Exercises UpdateService with real files and a loopback HTTP server, from the check of the
 * manifest to the replaced program. A test publishes a manifest and a package, builds a service,
 * gets a rid from check and passes it to download_and_install, which reports through an event
 * callback. Besides the result, the tests look at the folder of the program: after a failure the
 * old file must be intact with no temporary file beside it. Error texts are mostly compared by
 * their beginning, since the end may hold system or library details.
 */
#include "platform/gtk/update/update_service.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <numeric>

#include "update/support/update_fixture.hpp"

namespace tessil::update {
namespace {

using nlohmann::json;
using testing::LoopbackServer;
using testing::Route;
using testing::SigningKey;

// Differs from the package in every test, so reading the target shows which of the two is in
// place.
const std::string kOldProgram = "#!/bin/sh\necho old program\n";

class UpdateServiceTest : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    // A folder of its own, so that a listing shows exactly the program and whatever an
    // installation leaves behind.
    folder = home() / "opt";
    std::filesystem::create_directories(folder);
    target = folder / "tessil";
    testing::write_bytes(target, kOldProgram);
    // A known mode, which an installation has to carry over to the new file.
    std::filesystem::permissions(target, std::filesystem::perms(0755));
    package = std::string(300 * 1024 + 123, 'n') + "new program";
  }

  // The target callback reads the member on each call, so a test can move the target after the
  // service has been built.
  UpdateConfig config(std::string pubkey) {
    return {.endpoint = server.url("/latest.json"),
            .pubkey = std::move(pubkey),
            .running = parse_version("1.0.9").value(),
            .target = [this]() -> Result<std::filesystem::path> { return target; }};
  }

  // Publishes `version` whose package is served at /pkg as `route` says.
  void publish(const std::string& version, Route route, const std::string& signature, std::string url = {}) {
    // Route and signature are independent arguments, so a test can serve bytes that the signature
    // does not cover. Calling it again replaces both routes, and services that already exist see
    // the change.
    server.set("/latest.json",
               {.body = json{{"version", version},
                             {"notes", "What is new"},
                             {"pub_date", "2026-12-17T12:00:00Z"},
                             {"platforms",
                              {{"linux-x86_64", {{"url", url.empty() ? server.url("/pkg") : url},
                                                 {"signature", signature}}}}}}
                            .dump()});
    server.set("/pkg", std::move(route));
  }
  void publish_signed(Route route = {}) {
    // Lets a caller choose only the mode. The signature is always made for package, so a route
    // with another body would not verify.
    if (route.body.empty()) route.body = package;
    publish("1.0.10", route, key.sign(package));
  }

  std::uint64_t found_rid(UpdateService& service) {
    auto found = service.check();
    // EXPECT instead of ASSERT, which cannot return from a method with a result. On failure the
    // answer is 0 and the test goes on to fail at the installation.
    EXPECT_TRUE(found) << found.error();
    EXPECT_TRUE(found && *found);
    return found && *found ? (*found)->rid : 0;
  }

  // Installs and keeps the events.
  Status install(UpdateService& service, std::uint64_t rid) {
    // Events are added to those already there; a test that installs more than once and looks at
    // them has to clear them first.
    return service.download_and_install(rid, [this](const json& event) { events.push_back(event); });
  }

  // The target is byte for byte the old program, and no temporary file is left beside it.
  void expect_untouched() {
    EXPECT_EQ(testing::read_bytes(target), kOldProgram);
    // Comparing the whole listing also catches a leftover temporary file whose name the test does
    // not know.
    EXPECT_EQ(testing::files_in(folder), std::vector<std::string>{"tessil"});
  }

  std::size_t progress_total() {
    std::size_t total = 0;
    for (const auto& event : events) {
      if (event["event"] == "Progress") total += event["data"]["chunkLength"].get<std::size_t>();
    }
    return total;
  }

  // The services are locals of the tests, so they are gone before this server stops.
  LoopbackServer server;
  SigningKey key = SigningKey::generate();
  std::filesystem::path folder, target;
  std::string package;
  std::vector<json> events;
};

TEST_F(UpdateServiceTest, CheckAnswersANewerVersionWithItsId) {
  publish_signed();
  UpdateService service(config(key.public_key_setting()));
  auto first = service.check();
  ASSERT_TRUE(first) << first.error();
  // Two levels: the outer result says whether the check worked, the inner optional whether there
  // is something newer.
  ASSERT_TRUE(*first);
  EXPECT_EQ((*first)->to_json(), (json{{"rid", (*first)->rid},
                                       {"version", "1.0.10"},
                                       {"date", "2026-12-17T12:00:00Z"},
                                       {"body", "What is new"}}));
  auto second = service.check();
  EXPECT_NE((*second)->rid, (*first)->rid);  // every window's check gets its own id
}

TEST_F(UpdateServiceTest, CheckAnswersNullForTheSameOrAnOlderVersion) {
  UpdateService service(config(key.public_key_setting()));
  // The manifests hold no platforms, which is allowed as long as the version is not newer. 0.99.99
  // is older because the major number decides first.
  for (const char* version : {"1.0.9", "1.0.8", "1.0.9-rc.1", "0.99.99"}) {
    server.set("/latest.json", {.body = json{{"version", version}}.dump()});
    auto found = service.check();
    ASSERT_TRUE(found) << found.error();
    EXPECT_FALSE(*found) << version;
  }
}

TEST_F(UpdateServiceTest, CheckFailuresSayWhatWentWrong) {
  UpdateService service(config(key.public_key_setting()));
  // The limit is 1 MiB, and both long bodies exceed it by one byte. With a Content-Length the
  // announcement is enough to refuse; a chunked answer announces nothing, so the limit shows only
  // while counting. The empty platforms object is valid JSON and fails later, at the lookup of the
  // entry.
  const std::vector<std::pair<Route, std::string>> cases = {
      {{.status = 404}, "Failed to fetch update manifest: HTTP 404"},
      {{.status = 500, .body = "boom"}, "Failed to fetch update manifest: HTTP 500"},
      {{.body = std::string(1024 * 1024 + 1, ' ')}, "Failed to fetch update manifest: the answer announces"},
      {{.body = std::string(1024 * 1024 + 1, ' '), .mode = Route::Mode::Chunked},
       "Failed to fetch update manifest: the answer is longer than the 1048576 bytes allowed"},
      {{.body = "not json"}, "Invalid update manifest: "},
      {{.body = R"({"version":"1.0.10","platforms":{}})"}, "Update manifest has no entry for linux-x86_64"},
  };
  // One service serves all cases, so a failed check must not spoil the next.
  for (const auto& [route, error] : cases) {
    server.set("/latest.json", route);
    auto found = service.check();
    ASSERT_FALSE(found) << error;
    EXPECT_EQ(found.error().rfind(error, 0), 0u) << found.error();
  }
}

TEST_F(UpdateServiceTest, AnEndpointOutsideTheAddressRuleIsNeverAsked) {
  for (const std::string& endpoint : std::vector<std::string>{"http://updates.tessil.test/latest.json", "ftp://127.0.0.1/latest.json",
                                     server.url("/other.json")}) {
    auto settings = config(key.public_key_setting());
    settings.endpoint = endpoint;
    UpdateService service(settings);
    auto found = service.check();
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error().rfind("Failed to fetch update manifest: ", 0), 0u) << found.error();
  }
  EXPECT_EQ(server.hits("/other.json"), 0u);
}

TEST_F(UpdateServiceTest, InstallsAVerifiedPackageWithItsEventsInOrder) {
  publish_signed();
  UpdateService service(config(key.public_key_setting()));
  auto installed = install(service, found_rid(service));
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(testing::read_bytes(target), package);
  // The temporary file has become the program, so only one name is left.
  EXPECT_EQ(testing::files_in(folder), std::vector<std::string>{"tessil"});
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  // The mask removes the file type and keeps the permission bits. The download itself is written
  // with mode 0600, so the program's mode has to be set before the file takes its place.
  EXPECT_EQ(status.st_mode & 07777, 0755u);

  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), (json{{"event", "Started"}, {"data", {{"contentLength", package.size()}}}}));
  EXPECT_EQ(events.back(), (json{{"event", "Finished"}}));
  for (std::size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i]["event"], "Progress");
  // The sum must match the package exactly: bytes that were gathered but not yet reported have to
  // be flushed before Finished.
  EXPECT_EQ(progress_total(), package.size());
  // For 307334 bytes the bound is 2 + 4 + 2 = 8 events: Started and Finished, four full reports of
  // 64 KiB, and two spare for the rest and for a report caused by time.
  EXPECT_LE(events.size(), 2 + package.size() / (64 * 1024) + 2);  // coalesced, not one per read
}

TEST_F(UpdateServiceTest, AChunkedPackageStartsWithLengthZero) {
  // The empty body is filled in by publish_signed; only the mode differs from a normal answer.
  publish_signed({.mode = Route::Mode::Chunked});
  UpdateService service(config(key.public_key_setting()));
  ASSERT_TRUE(install(service, found_rid(service)));
  // Without a Content-Length the size is unknown in advance, and 0 is how the event says so.
  EXPECT_EQ(events.front()["data"]["contentLength"], 0);
  EXPECT_EQ(progress_total(), package.size());
  EXPECT_EQ(testing::read_bytes(target), package);
}

TEST_F(UpdateServiceTest, FollowsRedirectsWithinTheRule) {
  publish_signed();
  // The first hop gives an absolute address and the second a bare path, which has to be resolved
  // against the address that sent it.
  server.set("/hop1", {.status = 302, .headers = {{"Location", server.url("/hop2")}}});
  server.set("/hop2", {.status = 301, .headers = {{"Location", "/pkg"}}});
  // Overrides the manifest from publish_signed to point at the first hop; the route for /pkg
  // stays.
  server.set("/latest.json", {.body = json{{"version", "1.0.10"},
                                           {"platforms",
                                            {{"linux-x86_64", {{"url", server.url("/hop1")},
                                                               {"signature", key.sign(package)}}}}}}
                                          .dump()});
  UpdateService service(config(key.public_key_setting()));
  ASSERT_TRUE(install(service, found_rid(service)));
  EXPECT_EQ(testing::read_bytes(target), package);
}

TEST_F(UpdateServiceTest, DownloadFailuresReplaceNothing) {
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::string error;
  };
  const std::string signature = key.sign(package);
  // Builds a chain in which /r0 to /r(hops-1) each redirect to the next and the last one serves
  // the package.
  auto loop = [&](int hops) {
    for (int i = 0; i < hops; ++i) {
      server.set("/r" + std::to_string(i), {.status = 302, .headers = {{"Location", "/r" + std::to_string(i + 1)}}});
    }
    server.set("/r" + std::to_string(hops), {.body = package});
  };
  // Up to the signature cases at the end, the signature fits the bytes that are meant to arrive,
  // so a refusal can only come from the download. In the last three the download succeeds and only
  // verification stands between the file and the program.
  const std::vector<Case> cases = {
      {"404", [&] { publish("1.0.10", {.status = 404}, signature); }, "Download failed: HTTP 404"},
      {"500", [&] { publish("1.0.10", {.status = 500}, signature); }, "Download failed: HTTP 500"},
      {"cut", [&] { publish("1.0.10", {.body = package, .mode = Route::Mode::Cut}, signature); },
       "Download failed: "},
      // libcurl stops reading at the announced length, so bytes past it are seen only when
      // they come with the rest; they never reach the file either way.
      {"excess",
       [&] { publish("1.0.10", {.body = "small", .mode = Route::Mode::Excess}, key.sign("small")); },
       "Download failed: the answer is longer than the 5 bytes it announced"},
      {"plain-http-package",
       [&] { publish("1.0.10", {.body = package}, signature, "http://updates.tessil.test/pkg"); },
       "Download failed: the address http://updates.tessil.test/pkg is not https"},
      {"redirect-out",
       [&] {
         // The first address is allowed, so this shows that the rule is applied to the target of a
         // redirect too.
         publish("1.0.10", {.status = 302, .headers = {{"Location", "http://updates.tessil.test/pkg"}}}, signature);
       },
       "Download failed: the address http://updates.tessil.test/pkg is not https"},
      {"six-redirects",
       [&] {
         // /pkg and /r0 to /r5 make seven redirects. Five may be followed, which leads to /r4, so
         // its redirect is the one refused and the package at /r6 is never reached.
         loop(6);
         publish("1.0.10", {.status = 302, .headers = {{"Location", "/r0"}}}, signature);
       },
       "Download failed: more than 5 redirects"},
      {"garbage-signature", [&] { publish("1.0.10", {.body = package}, "@@@"); },
       "Signature verification failed: "},
      {"changed-package", [&] { publish("1.0.10", {.body = package + "x"}, signature); },
       "Signature verification failed: the signature does not match the package"},
      {"other-key", [&] { publish("1.0.10", {.body = package}, SigningKey::generate().sign(package)); },
       "Signature verification failed: the package was signed with a different key"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Publishes before the service is built and checked, since the rid has to belong to this
    // case's manifest.
    test.arrange();
    events.clear();
    UpdateService service(config(key.public_key_setting()));
    auto installed = install(service, found_rid(service));
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.error().rfind(test.error, 0), 0u) << installed.error();
    // The same check for every case: whichever step failed, the temporary file has to be removed.
    expect_untouched();
  }
}

TEST_F(UpdateServiceTest, ALargerPackageThanTheCapIsRefused) {
  publish_signed();
  auto settings = config(key.public_key_setting());
  // 64 KiB against a package of about 300 KiB. The first attempt is refused on the announced
  // length alone.
  settings.package_limits.max_bytes = 64 * 1024;
  UpdateService service(settings);
  auto installed = install(service, found_rid(service));
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error().rfind("Download failed: the answer announces", 0), 0u) << installed.error();
  // Now without an announced length: the cap has to stop the download while the bytes are counted.
  publish_signed({.mode = Route::Mode::Chunked});
  installed = install(service, found_rid(service));
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error(), "Download failed: the answer is longer than the 65536 bytes allowed");
  expect_untouched();
}

TEST_F(UpdateServiceTest, EachFoundUpdateInstallsOnce) {
  publish_signed();
  UpdateService service(config(key.public_key_setting()));
  const auto rid = found_rid(service);
  ASSERT_TRUE(install(service, rid));
  // A used id and one that was never given out get the same answer.
  for (std::uint64_t used_or_unknown : {rid, rid + 100}) {
    auto again = install(service, used_or_unknown);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), "Unknown update id");
  }
}

TEST_F(UpdateServiceTest, WithoutAPublicKeyNothingIsInstalled) {
  publish_signed();
  UpdateService service(config(""));
  // The check itself works without a key; only the installation needs one.
  auto installed = install(service, found_rid(service));
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error(), "No update public key is configured");
  // The key is examined before the download, so the package is not even requested.
  EXPECT_EQ(server.hits("/pkg"), 0u);
  expect_untouched();
}

TEST_F(UpdateServiceTest, AFolderThatCannotBeWrittenLeavesTheProgramAlone) {
  publish_signed();
  UpdateService service(config(key.public_key_setting()));
  // Taken while the folder is still intact, so that only the installation meets the problem.
  const auto rid = found_rid(service);
  // Root writes into any folder, so there the folder is taken away instead.
  const bool root = ::geteuid() == 0;
  if (root) {
    // The service sees the new path because its target callback reads this member.
    target = folder / "gone" / "tessil";
  } else {
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
  }
  auto installed = install(service, rid);
  // Restored before the assertions, because a failing ASSERT leaves the test at once and would
  // leave the folder read-only.
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error().rfind("Failed to install update: cannot create a file in", 0), 0u) << installed.error();
  // The temporary file is created before the package is requested, so a folder without write
  // access costs no download.
  EXPECT_EQ(server.hits("/pkg"), 0u);
  // Needed for the root case, so that expect_untouched reads the real program again.
  target = folder / "tessil";
  expect_untouched();
}

TEST_F(UpdateServiceTest, ATargetThatCannotBeReplacedLeavesNoTemporaryFile) {
  // A folder in the target's place: the rename fails after the package verified.
  publish_signed();
  std::filesystem::remove(target);
  // A file cannot be renamed over a directory, and the content makes sure that an attempt to clear
  // the way would be noticed.
  std::filesystem::create_directories(target / "inside");
  UpdateService service(config(key.public_key_setting()));
  auto installed = install(service, found_rid(service));
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error().rfind("Failed to install update: rename", 0), 0u) << installed.error();
  // The one name left is the directory itself, so the verified temporary file was removed after
  // the failed rename.
  EXPECT_EQ(testing::files_in(folder), std::vector<std::string>{"tessil"});
  EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
}

TEST_F(UpdateServiceTest, OneInstallationAtATime) {
  // The server sends half of the package and waits, which keeps the first installation open for as
  // long as the test needs.
  publish_signed({.mode = Route::Mode::Hold});
  UpdateService service(config(key.public_key_setting()));
  // Two checks of the same version give two ids, so the second is refused for being at the wrong
  // time and not for being used.
  const auto first = found_rid(service), second = found_rid(service);
  std::promise<void> started;
  auto running = std::async(std::launch::async, [&] {
    // Has its own callback instead of the install helper, whose events vector is not guarded and
    // is used by this thread's attempt.
    return service.download_and_install(first, [&](const json& event) {
      // Set on Started alone, since a promise can be fulfilled only once.
      if (event["event"] == "Started") started.set_value();
    });
  });
  // From here on the first installation is certainly under way.
  started.get_future().wait();
  // Meanwhile the package grows in a private file beside the program.
  auto names = testing::files_in(folder);
  ASSERT_EQ(names.size(), 2u);
  // The listing is sorted and a dot comes before letters, so the temporary file is the first name.
  EXPECT_EQ(names[0].rfind(".tessil.update-", 0), 0u) << names[0];
  struct stat status {};
  ASSERT_EQ(::stat((folder / names[0]).c_str(), &status), 0);
  // Only the owner can read or write the package until it has been verified.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  auto refused = install(service, second);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "An update is already being installed");
  // Comes after the refusal, so the two attempts are sure to overlap.
  server.release();
  EXPECT_TRUE(running.get());
  EXPECT_EQ(testing::read_bytes(target), package);
  // The refused id was not used up.
  publish_signed();
  // The second id still works once the first installation is over: the check for a running one
  // comes before the id is taken.
  EXPECT_TRUE(install(service, second));
}

}  // namespace
}  // namespace tessil::update
