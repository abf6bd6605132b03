/*
 * Sends the storage commands from a headless page through the app's dispatcher and compares the
 * answers with the files on disk. A command needs a successful initialize_storage before it; a
 * later one replaces the manager and its limits, and a failed one leaves the earlier manager in
 * place. Retry pauses run on a virtual clock, which lets tests count them or hold a write in the
 * middle. The last tests use threads to check that initialisation waits for a running write and
 * that the lock serves waiters in turn.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/headless/headless_app.hpp"
#include "storage/service/storage_commands.hpp"
#include "support/temp_home.hpp"

namespace tessil {
namespace {

using headless::HeadlessApp;
using nlohmann::json;
using namespace std::chrono;
namespace fs = std::filesystem;

// Binary mode keeps the bytes untouched for exact comparison. A file that cannot be opened reads
// as an empty string.
std::string read_text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Goes around the storage commands, so a test can plant damaged files or put a file where a folder
// is needed.
void write_text(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> folder_listing(const fs::path& folder) {
  std::vector<std::string> names;
  // The directory iterator throws on a missing folder, so that case is answered with an empty
  // list.
  if (!fs::exists(folder)) return names;
  // Folders are listed as well as files, so a stray empty folder changes the result too. Contents
  // are not compared. The sort below is needed because directory order is unspecified.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().lexically_relative(folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

class StorageCommands : public testing::TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    host = std::make_unique<HeadlessApp>();
    // The commands must be registered before the first invoke, or the dispatcher would not know
    // them.
    install_storage_commands(host->app.dispatcher());
    page = *host->shell.create("main", "index.html", "Tessil", {});
    // Keys without a subfolder are filed here. The folder itself appears only when the storage is
    // initialised.
    base = home() / "data" / "Tessil" / "Maps";
  }
  void TearDown() override {
    host.reset();
    TempHome::TearDown();
  }

  Answer call(const std::string& command, json args = json::object()) { return host->invoke(page, command, std::move(args)); }
  // May be called again within a test to swap in a manager with other options. A failed ASSERT
  // leaves just this helper and lets the test go on.
  void init(json args = json::object()) {
    auto answer = call("initialize_storage", std::move(args));
    ASSERT_TRUE(answer) << answer.error();
    ASSERT_EQ(*answer, json(nullptr));
  }

  std::unique_ptr<HeadlessApp> host;
  WindowRef page;
  fs::path base;
};

TEST_F(StorageCommands, WriteTheExactFileBytes) {
  init();
  // Advances the virtual clock from its epoch to the chosen instant, which makes the last_modified
  // text below predictable: 10 hours and 500 milliseconds into the day give 10:00:00.500.
  host->clock.sleep_for(duration_cast<milliseconds>(sys_days{year{2026} / 12 / 17} + hours(10) + milliseconds(500) -
                                                    headless::VirtualClock::epoch()));
  ASSERT_TRUE(call("storage_set", {{"key", "k"}, {"value", json::parse(R"({"b":1,"a":[true,null,2.5]})")}}));
  // The members of the value come out sorted, a before b, but the wrapper keeps its own order of
  // data, metadata, last_modified, version, checksum.
  EXPECT_EQ(read_text(base / "k.json"),
            R"({"data":{"a":[true,null,2.5],"b":1},"metadata":{"last_modified":"2026-12-17T10:00:00.500+00:00","version":1,"checksum":null}})");
  EXPECT_EQ(*call("storage_get_json", {{"key", "k"}}), json::parse(R"({"a":[true,null,2.5],"b":1})"));
}

TEST_F(StorageCommands, AnswerNotInitializedBeforeAnyInitialisation) {
  for (auto [command, args] : std::vector<std::pair<std::string, json>>{
           {"storage_get_json", {{"key", "k"}}}, {"storage_get_string", {{"key", "k"}}}, {"storage_set", {{"key", "k"}, {"value", 1}}}}) {
    EXPECT_EQ(call(command, args).error(), "Storage not initialized") << command;
  }
  // A refused command must not create the folder as a side effect.
  EXPECT_FALSE(fs::exists(base));
}

TEST_F(StorageCommands, ReadNullForAbsentOrNullValuesAndTextForText) {
  init();
  // An absent key in an absent subfolder is no error, and reading must not create that subfolder.
  EXPECT_EQ(*call("storage_get_json", {{"key", "never"}, {"subdir", "nowhere"}}), json(nullptr));
  EXPECT_FALSE(fs::exists(base / "nowhere"));
  ASSERT_TRUE(call("storage_set", {{"key", "n"}, {"value", nullptr}, {"subdir", nullptr}}));
  // The prefix is 21 characters long. It shows that a null is really written, though a reader gets
  // the same answer as for an absent key.
  EXPECT_EQ(read_text(base / "n.json").substr(0, 21), R"({"data":null,"metadat)");
  EXPECT_EQ(*call("storage_get_json", {{"key", "n"}}), json(nullptr));

  ASSERT_TRUE(call("storage_set", {{"key", "t"}, {"value", "hello"}, {"subdir", ""}}));
  EXPECT_TRUE(fs::exists(base / "t.json"));  // an empty subfolder is the base folder
  EXPECT_EQ(*call("storage_get_string", {{"key", "t"}}), json("hello"));
  EXPECT_EQ(*call("storage_get_string", {{"key", "never"}}), json(nullptr));

  ASSERT_TRUE(call("storage_set", {{"key", "shortcut_configuration"}, {"value", {{"version", "1.0.0"}}}, {"subdir", "shortcuts"}}));
  auto as_text = call("storage_get_string", {{"key", "shortcut_configuration"}, {"subdir", "shortcuts"}});
  ASSERT_FALSE(as_text);
  // The position after the word column is left out of the comparison, so the test does not hang on
  // where in the text the reader stops.
  EXPECT_TRUE(as_text.error().starts_with("Storage error: Failed to deserialize data: invalid type: map, expected a string at line 1 column"))
      << as_text.error();
}

TEST_F(StorageCommands, RefusePathsOutsideTheBaseFolderAndTouchNothing) {
  init();
  const auto before = folder_listing(home());
  // The rows cover a step upwards, both kinds of slash in a key, an absolute subfolder, a drive
  // prefix, an upward subfolder and a zero byte. The last key is built with its length, since the
  // literal alone would end before the zero.
  for (auto [key, subdir] : std::vector<std::pair<std::string, json>>{
           {"../x", nullptr}, {"a/b", nullptr}, {"a\\b", nullptr}, {"k", "/abs"}, {"k", "C:x"}, {"k", "../up"}, {std::string("a\0", 2), nullptr}}) {
    json args = {{"key", key}, {"value", 1}, {"subdir", subdir}};
    auto set = call("storage_set", args);
    ASSERT_FALSE(set) << key;
    EXPECT_TRUE(set.error().starts_with("Storage validation error: ")) << set.error();
    // The same arguments serve the read, and the surplus value member does not get in the way of
    // the path check.
    EXPECT_TRUE(call("storage_get_json", args).error().starts_with("Storage validation error: "));
  }
  // The whole home is compared and not just the base folder, because ../x would land beside the
  // base.
  EXPECT_EQ(folder_listing(home()), before);
}

TEST_F(StorageCommands, ReportCorruptFilesAndLeaveThemUntilAGoodWrite) {
  init();
  // json::parse alone would quietly keep the second data, so the reader has to notice the repeated
  // field itself.
  const std::string corrupt = "{\"data\":1,\"data\":2,\"metadata\":{\"last_modified\":\"t\",\"version\":1}}";
  write_text(base / "k.json", corrupt);
  auto read = call("storage_get_json", {{"key", "k"}});
  EXPECT_TRUE(read.error().starts_with("Storage error: Failed to deserialize data: duplicate field `data` at line 1 column"))
      << read.error();
  EXPECT_EQ(read_text(base / "k.json"), corrupt);

  // The byte FF cannot occur in UTF-8, and the failure is reported as one of reading, before the
  // JSON is looked at.
  write_text(base / "bad.json", "{\"data\":\"\xFF\"}");
  EXPECT_EQ(call("storage_get_json", {{"key", "bad"}}).error(),
            "Storage error: Failed to read file: stream did not contain valid UTF-8");
  // A folder with the file's name exists but cannot be read, so it is an error and not an absent
  // key. Linux numbers this error 21.
  fs::create_directories(base / "dir.json");
  EXPECT_EQ(call("storage_get_json", {{"key", "dir"}}).error(),
            "Storage error: Failed to read file: Is a directory (os error 21)");
  // An empty file is not an absent one: it fails as JSON and does not read as null.
  write_text(base / "empty.json", "");
  EXPECT_TRUE(call("storage_get_json", {{"key", "empty"}}).error().starts_with("Storage error: Failed to deserialize data: "));

  // A write replaces the whole file and does not need the old content to be readable.
  ASSERT_TRUE(call("storage_set", {{"key", "k"}, {"value", 3}}));
  EXPECT_EQ(*call("storage_get_json", {{"key", "k"}}), json(3));
}

TEST_F(StorageCommands, CheckTheSizeOfTheWholeFileText) {
  init();
  ASSERT_TRUE(call("storage_set", {{"key", "k"}, {"value", "old"}}));
  const auto old_text = read_text(base / "k.json");
  // This holds as long as the rest of the text, the time stamp included, keeps its length between
  // the two writes.
  const auto new_size = old_text.size() + 2;  // "newer" is two bytes longer than "old"

  // One byte below the needed size, so the write must fail here. Further down the exact size
  // passes, which makes the limit inclusive.
  init({{"options", {{"max_file_size", new_size - 1}}}});
  EXPECT_EQ(call("storage_set", {{"key", "k"}, {"value", "newer"}}).error(),
            "File size (" + std::to_string(new_size) + ") exceeds maximum allowed size (" + std::to_string(new_size - 1) + ")");
  EXPECT_EQ(read_text(base / "k.json"), old_text);
  EXPECT_EQ(call("storage_set", {{"key", "fresh"}, {"value", "newer"}, {"subdir", "new"}}).error().substr(0, 9), "File size");
  // The size is checked before the subfolder is created, so a refused write leaves no empty
  // folder.
  EXPECT_FALSE(fs::exists(base / "new"));

  // A malformed re-initialisation is an argument error and keeps the manager with its limit.
  EXPECT_EQ(call("initialize_storage", {{"options", {{"max_file_size", -1}}}}).error(),
            "invalid args `options` for command `initialize_storage`: invalid value: integer `-1`, expected u64");
  EXPECT_FALSE(call("storage_set", {{"key", "k"}, {"value", "newer"}}));

  init({{"options", {{"max_file_size", new_size}}}});
  EXPECT_TRUE(call("storage_set", {{"key", "k"}, {"value", "newer"}}));
  init();  // without options: no limit
  EXPECT_TRUE(call("storage_set", {{"key", "k"}, {"value", std::string(10000, 'x')}}));
}

TEST_F(StorageCommands, RetryFailedWritesWithPausesAndLeaveNoTemporaryFile) {
  init();
  // A folder in the file's place makes each attempt fail in the same way, so the retries run out.
  fs::create_directories(base / "k.json");
  auto set = call("storage_set", {{"key", "k"}, {"value", 1}});
  EXPECT_EQ(set.error(),
            "Storage error: Failed to write file after 3 attempts: Some(Os { code: 21, kind: IsADirectory, message: "
            "\"Is a directory\" })");
  // Three pauses for three attempts: the write also sleeps after its last failure, not only
  // between attempts.
  EXPECT_EQ(host->clock.sleeps(), std::vector<milliseconds>(3, milliseconds(100)));
  // Only the blocking folder is left, so the failed attempts have cleared away their temporary
  // files.
  EXPECT_EQ(folder_listing(base), std::vector<std::string>{"k.json"});

  // With zero attempts nothing is tried, so there is no last error to show and the message ends in
  // None.
  init({{"options", {{"retry_attempts", 0}}}});
  EXPECT_EQ(call("storage_set", {{"key", "zero"}, {"value", 1}}).error(),
            "Storage error: Failed to write file after 0 attempts: None");
  EXPECT_FALSE(fs::exists(base / "zero.json"));

  init({{"options", {{"retry_attempts", 5}}}});
  EXPECT_TRUE(call("storage_set", {{"key", "k"}, {"value", 1}}).error().starts_with("Storage error: Failed to write file after 5 attempts: Some("));
}

TEST_F(StorageCommands, ReportFoldersThatCannotBeCreated) {
  init();
  // Since taken is a file, the folder taken/inner cannot be made below it. The write fails at that
  // step, before its retries begin.
  write_text(base / "taken", "a file where a folder must go");
  auto set = call("storage_set", {{"key", "k"}, {"value", 1}, {"subdir", "taken/inner"}});
  EXPECT_TRUE(set.error().starts_with("Storage error: Failed to create subdirectory: ")) << set.error();

  // With a file named Tessil in the data folder, the path to Maps cannot be created. The read at
  // the end then answers null and not the uninitialised error, which proves that a manager is
  // still there.
  fs::remove_all(home() / "data");
  write_text(home() / "data" / "Tessil", "a file where the storage folder must go");
  auto again = call("initialize_storage");
  EXPECT_TRUE(again.error().starts_with("Storage error: Failed to create storage directory: ")) << again.error();
  // The earlier manager stays installed.
  EXPECT_EQ(*call("storage_get_json", {{"key", "k"}}), json(nullptr));
}

// A process that has ended, whose id is not reused in the moment the test takes.
pid_t ended_process() {
  pid_t child = ::fork();
  // _exit ends the child at once, without running exit handlers or flushing buffers copied from
  // the test process. The parent's waitpid then reaps it, so the id no longer belongs to a process
  // when it is returned.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(StorageCommands, InitialisingRemovesWhatKilledWritesLeft) {
  // Temporary names carry the id of the writing process, and the clean-up goes by whether that
  // process still runs.
  const std::string dead = std::to_string(ended_process());
  const std::string own = std::to_string(::getpid());
  // These must stay: an ordinary file, a name that only begins like a temporary one, and a file of
  // process 1, which is alive on a running system.
  for (const char* name : {"k.json", ".tessil-write-notes.txt", ".tessil-write-1-0.tmp"}) write_text(base / name, "{}");
  write_text(base / (".tessil-write-" + own + "-9.tmp"), "a write of this process, under way");
  write_text(base / (".tessil-write-" + dead + "-3.tmp"), "left by a killed write");
  // The clean-up must also reach subfolders. The emptied shortcuts folder itself remains and is
  // part of the expected list.
  write_text(base / "shortcuts" / (".tessil-write-" + dead + "-0.tmp"), "left by a killed write");
  init();
  std::vector<std::string> kept = {".tessil-write-" + own + "-9.tmp", ".tessil-write-1-0.tmp", ".tessil-write-notes.txt",
                                   "k.json", "shortcuts"};
  // Where the own process id sorts against 1 depends on its digits, so the expected names are
  // sorted by code and not by hand.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folder_listing(base), kept);
}

TEST_F(StorageCommands, ReportAMissingDataFolder) {
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  // With neither XDG_DATA_HOME nor HOME set there is nothing to derive the data folder from. No
  // earlier manager exists here, so the read below still finds the storage uninitialised.
  EXPECT_EQ(call("initialize_storage").error(), "Storage error: Could not determine app data directory");
  EXPECT_EQ(call("storage_get_json", {{"key", "k"}}).error(), "Storage not initialized");
}

TEST_F(StorageCommands, SurviveTheBaseFolderBeingRemoved) {
  init();
  fs::remove_all(base);
  EXPECT_EQ(*call("storage_get_json", {{"key", "k"}}), json(nullptr));
  // A write without a subfolder relies on the base folder from initialisation and does not create
  // it again, so the attempts run out.
  EXPECT_TRUE(call("storage_set", {{"key", "k"}, {"value", 1}}).error().starts_with("Storage error: Failed to write file after 3 attempts: Some("));
  // Creating the subfolder brings back the missing parents too, so this write succeeds although
  // the base was gone.
  ASSERT_TRUE(call("storage_set", {{"key", "k"}, {"value", 2}, {"subdir", "s"}}));
  EXPECT_EQ(*call("storage_get_json", {{"key", "k"}, {"subdir", "s"}}), json(2));
}

TEST_F(StorageCommands, TreatAKeyTooLongForTheFileSystemAsAbsentOrUnwritable) {
  init();
  // Common Linux file systems allow 255 bytes for a file name, so 300 is too long even before
  // .json is added. Such a file cannot exist, hence null on reading, while writing fails like
  // other file errors.
  const std::string key(300, 'k');
  EXPECT_EQ(*call("storage_get_json", {{"key", key}}), json(nullptr));
  auto set = call("storage_set", {{"key", key}, {"value", 1}});
  EXPECT_TRUE(set.error().starts_with("Storage error: Failed to write file after 3 attempts: Some(")) << set.error();
}

TEST_F(StorageCommands, ReturnValuesWithMembersSorted) {
  init();
  ASSERT_TRUE(call("storage_set", {{"key", "k"}, {"value", json::parse(R"({"z":{"y":1,"x":2},"a":0})")}}));
  // dump() keeps the order of members, so the text shows the sorting at both levels, where
  // comparing json values would not.
  EXPECT_EQ(call("storage_get_json", {{"key", "k"}})->dump(), R"({"a":0,"z":{"x":2,"y":1}})");
}

TEST_F(StorageCommands, HoldInitialisationUntilARetryingWriteEnds) {
  init();
  // The folder in the way makes the write fail and go to sleep, which gives the test a point at
  // which to hold it.
  fs::create_directories(base / "k.json");
  // The gate has to be closed before the write starts, or the write could sleep through all its
  // pauses unhindered.
  host->clock.close_gate();
  auto write = host->invoke_async(page, "storage_set", ArgPayload::of_json({{"key", "k"}, {"value", "big value"}}));
  host->clock.wait_for_held(1);  // the write sleeps after its first failed attempt, holding the lock

  std::atomic<bool> initialised = false;
  // Needs its own thread, because initialize blocks until the write lets go of the lock. The limit
  // of 10 bytes would turn the write's error into a file size error if it took effect too early.
  std::thread initialiser([&] {
    EXPECT_TRUE(host->app.storage().initialize(StorageOptions{.max_file_size = 10}));
    initialised = true;
  });
  while (host->app.storage().waiting_operations() < 1) std::this_thread::yield();
  // Meaningful only after the loop above has seen the initialiser waiting; otherwise the flag
  // could be false just because the thread had not started yet.
  EXPECT_FALSE(initialised);

  host->clock.open_gate();
  // The write ran all its attempts on the manager it started with (no size limit) ...
  EXPECT_TRUE(write.get().error().starts_with("Storage error: Failed to write file after 3 attempts"));
  // The join makes sure that the new manager is in place before the next call, and it must come
  // before initialised goes out of scope.
  initialiser.join();
  // ... and the new manager took over only afterwards.
  EXPECT_TRUE(call("storage_set", {{"key", "other"}, {"value", 1}}).error().starts_with("File size ("));
}

TEST(FifoMutex, ServesWaitersInTheOrderTheyAsked) {
  FifoMutex lock;
  std::vector<int> order;
  // Held by the test thread so that the five workers have to queue and none gets through early.
  lock.lock();
  std::vector<std::thread> waiters;
  for (int i = 0; i < 5; ++i) {
    // The index is captured by value, because the loop variable moves on while the thread is still
    // waiting. The next thread starts only once this one counts as waiting, which fixes the order
    // of asking as 0 to 4.
    waiters.emplace_back([&, i] {
      std::lock_guard held(lock);
      // The vector needs no lock of its own, since pushes happen under the mutex being tested. The
      // test thread reads it only after joining the workers.
      order.push_back(i);
    });
    while (lock.waiting() < static_cast<std::uint64_t>(i + 1)) std::this_thread::yield();
  }
  lock.unlock();
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace tessil
