/*
 * Checks the autostart entry from two sides: the file that enabling and disabling leave in a
 * temporary home, and the Exec line as a desktop session would read it. The fixture tests use a
 * real XdgAutostart and look at the desktop file themselves, so its bytes and the answer of
 * is_enabled are checked separately. The state cases write the file by hand, which covers entries
 * that enable does not produce. The quoting cases need no file: they build the entry text for a
 * path and undo each layer of escaping until the path comes back.
 */
#include "platform/gtk/linux_services/autostart_xdg.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lib/data_dirs.hpp"
#include "platform/gtk/linux_services/process_posix.hpp"
#include "platform/headless/fake_services.hpp"
#include "support/temp_home.hpp"

namespace tessil::gtk {
namespace {

// A file that cannot be opened gives an empty text, not an error, so a comparison then fails and
// shows the difference.
std::string read_text(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class AutostartTest : public testing::TempHome {
 protected:
  std::filesystem::path entry() const { return home() / "config" / "autostart" / "tessil.desktop"; }
  XdgDataDirs dirs;
  PosixProcess process;
  // Built from dirs and process, so it must stay declared after them: members are initialised in
  // declaration order.
  XdgAutostart autostart{dirs, process, {"--flag1", "--flag2"}};
};

TEST_F(AutostartTest, EnableWritesTheEntryForThisExecutable) {
  ASSERT_TRUE(autostart.enable());
  // The link names the running test binary, so the expected path does not depend on where the
  // build put it.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(read_text(entry()), "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Tessil\n"
                                "Exec=\"" + exe + "\" --flag1 --flag2\n"
                                "X-GNOME-Autostart-enabled=true\n"
                                "Terminal=false\n");
  // Written in place by rename: nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(entry().parent_path()), {}), 1);
  EXPECT_EQ(*autostart.is_enabled(), true);
}

TEST_F(AutostartTest, AFolderThatCannotBeCreatedFailsAndWritesNothing) {
  std::filesystem::remove_all(home() / "config");
  // A regular file now stands where the parent folder belongs. Creating the folder then fails even
  // for root, whom permission bits would not stop.
  std::ofstream(home() / "config") << "a file";
  auto enabled = autostart.enable();
  ASSERT_FALSE(enabled);
  EXPECT_TRUE(enabled.error().starts_with("cannot create " + (home() / "config" / "autostart").string() + ": "))
      << enabled.error();
  // The path now runs through a regular file, and that must still read as "not enabled", not as an
  // error.
  EXPECT_EQ(*autostart.is_enabled(), false);
}

// One autostart file and the answer expected for it. The text holds just the lines that follow the
// common head.
struct EntryCase {
  const char* name;
  const char* text;  // null: no file
  bool enabled;
};

class AutostartStateTest : public AutostartTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(AutostartStateTest, IsEnabledOnlyForAShownEnabledEntry) {
  const EntryCase& c = GetParam();
  // Null and empty differ: null leaves the folder without a file and expects false, while ""
  // writes the bare head and expects true, so an entry with neither key counts as enabled.
  if (c.text != nullptr) {
    std::filesystem::create_directories(entry().parent_path());
    std::ofstream(entry()) << "[Desktop Entry]\nType=Application\nName=Tessil\nExec=tessil\n" << c.text;
  }
  auto enabled = autostart.is_enabled();
  ASSERT_TRUE(enabled) << enabled.error();
  EXPECT_EQ(*enabled, c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutostartStateTest,
                         ::testing::Values(EntryCase{"NoFile", nullptr, false}, EntryCase{"Plain", "", true},
                                           EntryCase{"Enabled", "X-GNOME-Autostart-enabled=true\n", true},
                                           EntryCase{"Hidden", "Hidden=true\n", false},
                                           EntryCase{"NotHidden", "Hidden=false\n", true},
                                           EntryCase{"Disabled", "X-GNOME-Autostart-enabled=false\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Disabling deletes the file; it does not leave one behind with Hidden=true.
TEST_F(AutostartTest, DisableRemovesTheEntry) {
  ASSERT_TRUE(autostart.enable());
  ASSERT_TRUE(autostart.disable());
  EXPECT_FALSE(std::filesystem::exists(entry()));
  EXPECT_EQ(*autostart.is_enabled(), false);
}

// What a desktop session makes of an Exec line: the string value, field codes, then the quoting.
std::vector<std::string> launched_argv(const std::string& entry_text) {
  GKeyFile* file = g_key_file_new();
  EXPECT_TRUE(g_key_file_load_from_data(file, entry_text.data(), entry_text.size(), G_KEY_FILE_NONE, nullptr));
  gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
  g_key_file_free(file);
  if (exec == nullptr) return {};
  std::string command;
  // Second layer: copies the text and skips the second sign of each "%%", so /x%%f/tessil becomes
  // /x%f/tessil. A single "%" is kept as it is.
  for (const char* c = exec; *c != '\0'; ++c) {
    command += *c;
    if (*c == '%' && c[1] == '%') ++c;  // "%%" is a literal "%"
  }
  g_free(exec);
  gchar** argv = nullptr;
  std::vector<std::string> args;
  // Third layer: shell quoting splits the command into arguments. If the quoting is broken, the
  // list stays empty and the caller's comparison fails.
  if (g_shell_parse_argv(command.c_str(), nullptr, &argv, nullptr)) {
    for (gchar** arg = argv; *arg != nullptr; ++arg) args.emplace_back(*arg);
    g_strfreev(argv);
  }
  return args;
}

// The exec_line is the quoted path as it stands in the raw file, before any layer is undone.
struct PathCase {
  const char* name;
  std::string path;
  std::string exec_line;
};

class ExecQuotingTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExecQuotingTest, TheSessionStartsExactlyThisPathWithTheTwoArguments) {
  const PathCase& c = GetParam();
  const std::string text = autostart_entry(c.path, {"--flag1", "--flag2"});
  // The line breaks on both sides pin the whole line, so nothing may come before the path or after
  // the last argument.
  EXPECT_NE(text.find("\nExec=" + c.exec_line + " --flag1 --flag2\n"), std::string::npos) << text;
  EXPECT_EQ(launched_argv(text), (std::vector<std::string>{c.path, "--flag1", "--flag2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecQuotingTest,
    ::testing::Values(PathCase{"Plain", "/opt/tessil/tessil", R"("/opt/tessil/tessil")"},
                      PathCase{"Blank", "/home/a b/tessil", R"("/home/a b/tessil")"},
                      PathCase{"Quote", R"(/x"y/tessil)", R"("/x\\"y/tessil")"},
                      PathCase{"Backtick", "/x`y/tessil", R"("/x\\`y/tessil")"},
                      PathCase{"Dollar", "/x$HOME/tessil", R"("/x\\$HOME/tessil")"},
                      PathCase{"Backslash", R"(/x\y/tessil)", R"("/x\\\\y/tessil")"},
                      PathCase{"Percent", "/x%f/tessil", R"("/x%%f/tessil")"},
                      PathCase{"Newline", "/x\ny/tessil", R"("/x\ny/tessil")"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessil::gtk
