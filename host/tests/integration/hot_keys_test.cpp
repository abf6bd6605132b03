// The X11 hot-key service, clipboard and address opener of the desktop program, driven from
// outside: xdotool presses keys, the grab helper plays another program holding keys, xclip
// another program using the clipboard.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <memory>
#include <sstream>
#include <thread>

#include "integration/desktop_harness.hpp"
#include "integration/hot_key_support.hpp"
#include "platform/gtk/x11/xkb_keyboard.hpp"

// Last: Xlib names a type `Status` by a macro.
#include <X11/Xlib.h>
#undef Status

namespace tessil::integration {
namespace {

using namespace std::chrono_literals;

// The tests expect 4 registrations and check these combinations one by one, so a change to the
// stored shortcuts has to be repeated here.
const std::vector<std::string> kDefaultCombinations = {"ctrl+shift+p", "ctrl+alt+shift+s", "ctrl+alt+shift+d",
                                                       "ctrl+alt+shift+t"};

json invoke(DesktopProcess& app, const std::string& window, const std::string& cmd, json args = json::object()) {
  return app.request({{"op", "invoke"}, {"window", window}, {"cmd", cmd}, {"args", std::move(args)}});
}

// Matches do not overlap: "aa" is found once in "aaa", because the search resumes after the match.
// The needle must not be empty, or the search would never move on.
std::size_t count(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

json stored_shortcuts() {
  std::ifstream in(std::string(TESSIL_TEST_FIXTURES) + "/default_shortcuts.json");
  return json::parse(in);
}

// Asking a page that is still loading can throw, which counts as "not yet" so that callers can
// poll. The double negation in the script turns a missing probe into false, which get<bool>
// accepts.
bool probe_loaded(DesktopProcess& app, const std::string& window) {
  try {
    return app.eval(window, "return !!(window.__probe && window.__probe.setComplete)").get<bool>();
  } catch (const std::exception&) {
    return false;
  }
}

// Started, past the start-up registration, with the four defaults stored and registered again
// from `main` as the front end does.
std::unique_ptr<DesktopProcess> start_with_stored_shortcuts() {
  auto app = std::make_unique<DesktopProcess>(DesktopProcess::Options{TESSIL_PROBE_PATH, true, {}, true});
  // Both conditions are needed: the page must answer commands, and the start-up registration must
  // be over before a test changes the shortcuts. EXPECT is used because the fatal assertions need
  // a function that returns void.
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    return probe_loaded(*app, "main") && app->out().find("✅ DEBUG: Finished registering shortcuts") != std::string::npos;
  })) << app->out();
  EXPECT_EQ(invoke(*app, "main", "initialize_storage")["ok"], true);
  // This only writes the configuration; each test then calls update_global_shortcuts itself when
  // it wants the stored shortcuts registered.
  EXPECT_EQ(invoke(*app, "main", "storage_set",
                   {{"key", "shortcut_configuration"}, {"value", stored_shortcuts()}, {"subdir", "shortcuts"}})["ok"],
            true);
  return app;
}

// Counts over the whole output since the start, so the expected numbers in a test add up from one
// press to the next.
std::size_t presses(DesktopProcess& app) { return count(app.out(), "🎯 DEBUG: SHORTCUT HANDLER TRIGGERED!"); }

std::size_t probe_events(DesktopProcess& app, const std::string& type) {
  return app.eval("main", "return window.__probe.events.filter((e) => e.type === '" + type + "').length").get<std::size_t>();
}

void xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  // A failed assertion leaves only this helper, not the calling test, which carries on.
  ASSERT_EQ(run_on_display(argv), 0);
}

TEST(GlobalHotKeys, KeyboardMapOfTheDisplayHasEveryCode) {
  VirtualDisplay::shared();
  Display* display = XOpenDisplay(VirtualDisplay::shared().name().c_str());
  ASSERT_NE(display, nullptr);
  auto keyboard = gtk::read_keyboard_map(display);
  auto masks = gtk::read_modifier_masks(display);
  // The connection is closed before the first assertion that could return early; the two maps are
  // used without it from here on.
  XCloseDisplay(display);
  std::set<unsigned> keycodes;
  for (KeyCode code : all_key_codes()) {
    auto keycode = keyboard.keycode(code);
    ASSERT_TRUE(keycode) << keycode.error();
    keycodes.insert(*keycode);
  }
  // The set merges equal values, so the sizes agree only if no two key codes share a keycode.
  EXPECT_EQ(keycodes.size(), kKeyCodeCount);
  EXPECT_EQ(masks.alt, 1u << 3);       // Mod1
  EXPECT_EQ(masks.num_lock, 1u << 4);  // Mod2
}

TEST(GlobalHotKeys, PressesRunTheirActionsOncePerHold) {
  auto app = start_with_stored_shortcuts();
  json updated = invoke(*app, "main", "update_global_shortcuts");
  ASSERT_EQ(updated["ok"], true) << updated.dump();
  // The newline in the searched text pins the number: "4" cannot match the start of "40".
  EXPECT_NE(app->out().find("✅ Global shortcuts updated successfully. Total registered: 4\n"), std::string::npos)
      << app->out();

  xdotool({"key", "ctrl+shift+p"});
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return app->window("overview").has_value(); })) << app->out();
  EXPECT_EQ((*app->window("overview"))["title"], "Overview");
  EXPECT_EQ(presses(*app), 1u);
  EXPECT_EQ(count(app->out(), "   DEBUG: Received shortcut: hot key "), 1u);
  EXPECT_NE(app->out().find(": (Modifiers(CONTROL | SHIFT), KeyP)\n"), std::string::npos);

  // Held for two seconds: one press however long the key repeats.
  xdotool({"keydown", "ctrl+alt+shift+t"});
  std::this_thread::sleep_for(2s);
  xdotool({"keyup", "ctrl+alt+shift+t"});
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return probe_events(*app, "open-current-tasks") == 1; })) << app->out();
  // The wait above ends at the first event. This pause gives a wrongly repeated one time to arrive
  // before the counts are checked: two presses in all, one of them from the overview shortcut.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(presses(*app), 2u);
  EXPECT_EQ(probe_events(*app, "open-current-tasks"), 1u);

  // NumLock (and CapsLock) on: the same combination still matches.
  xdotool({"key", "Num_Lock", "Caps_Lock"});
  xdotool({"key", "ctrl+alt+shift+t"});
  // Not fatal on purpose: the line below must still run to switch both locks off again, as the
  // display is shared with other tests.
  EXPECT_TRUE(DesktopProcess::wait_until([&] { return probe_events(*app, "open-current-tasks") == 2; })) << app->out();
  xdotool({"key", "Num_Lock", "Caps_Lock"});

  // An unregistered combination on the same key reaches nobody.
  xdotool({"key", "ctrl+t"});
  std::this_thread::sleep_for(300ms);
  // Still three: the overview press, the held press and the one with the locks on.
  EXPECT_EQ(presses(*app), 3u);
}

TEST(GlobalHotKeys, AKeyboardChangeGrabsTheCombinationsAgain) {
  auto app = start_with_stored_shortcuts();
  ASSERT_EQ(invoke(*app, "main", "update_global_shortcuts")["ok"], true);
  // NumLock moves to another modifier bit: the NumLock variants of every grab must follow.
  struct Restore {
    ~Restore() {
      // NumLock is switched off before its modifier is moved back, the reverse of the order in
      // which the test set them.
      run_on_display({"xdotool", "key", "Num_Lock"});
      run_on_display({TESSIL_GRAB_HELPER_PATH, "numlock-modifier", "2"});
    }
  };
  ASSERT_EQ(run_on_display({TESSIL_GRAB_HELPER_PATH, "numlock-modifier", "3"}), 0);
  Restore restore;
  xdotool({"key", "Num_Lock"});
  // The program takes up the new mapping in its own time, so an early press may be lost. Each
  // round presses again and waits up to half a second, and any count above zero will do, since
  // several presses may get through.
  EXPECT_TRUE(DesktopProcess::wait_until([&] {
    xdotool({"key", "ctrl+alt+shift+t"});
    return DesktopProcess::wait_until([&] { return probe_events(*app, "open-current-tasks") > 0; }, 500ms);
  }, 10s)) << app->out();
}

TEST(GlobalHotKeys, ACombinationHeldByAnotherProgramIsRefusedAndTheRestRegister) {
  // Created before the program starts, so that its very first registration already finds the
  // combination taken.
  std::optional<HeldCombinations> other(std::vector<std::string>{"ctrl+shift+p"});
  auto app = start_with_stored_shortcuts();
  std::string out = app->out();
  EXPECT_NE(out.find("⚠️ DEBUG: Shortcut Open Overview Page already registered, skipping\n"), std::string::npos) << out;
  // The start-up pass reports 4 although it skipped one, whereas the update further down counts
  // only what it registered, 3 of 4.
  EXPECT_NE(out.find("✅ DEBUG: Finished registering shortcuts. Total registered: 4\n"), std::string::npos) << out;

  ASSERT_EQ(invoke(*app, "main", "update_global_shortcuts")["ok"], true);
  out = app->out();
  EXPECT_NE(out.find("❌ Failed to re-register Open Overview Page: Hot key already registerd: "
                     "(Modifiers(CONTROL | SHIFT), KeyP)\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("✅ Global shortcuts updated successfully. Total registered: 3\n"), std::string::npos) << out;
  // Asking from another client shows that the X server really holds the grabs, which the log alone
  // would not prove. The combination held by the other program is left out.
  EXPECT_EQ(try_grabs({"ctrl+alt+shift+s", "ctrl+alt+shift+d", "ctrl+alt+shift+t"}),
            (std::vector<std::string>{"taken ctrl+alt+shift+s", "taken ctrl+alt+shift+d", "taken ctrl+alt+shift+t"}));

  // The refused grab left none of its lock variants behind.
  other->release();
  // release() has waited for the helper to end, so a "taken" here would point to a grab left by
  // the program under test.
  EXPECT_EQ(try_grabs({"ctrl+shift+p"}), std::vector<std::string>{"free ctrl+shift+p"});
}

TEST(GlobalHotKeys, UnregisterAllFreesEveryCombination) {
  auto app = start_with_stored_shortcuts();
  ASSERT_EQ(invoke(*app, "main", "update_global_shortcuts")["ok"], true);
  std::vector<std::string> taken;
  for (const auto& combination : kDefaultCombinations) taken.push_back("taken " + combination);
  // Without this check, the "free" answers at the end could also come from a program that had
  // grabbed nothing.
  EXPECT_EQ(try_grabs(kDefaultCombinations), taken);
  // The self-test registers a trial shortcut, then unregisters all.
  json report = invoke(*app, "main", "debug_shortcuts");
  ASSERT_EQ(report["ok"], true) << report.dump();
  EXPECT_NE(report["value"].get<std::string>().find("✅ Test shortcut unregistered"), std::string::npos);
  std::vector<std::string> all = kDefaultCombinations;
  // Checked along with the four defaults, so five lines must read "free", in the order asked.
  all.push_back("ctrl+a");
  std::vector<std::string> free;
  for (const auto& combination : all) free.push_back("free " + combination);
  EXPECT_EQ(try_grabs(all), free);
}

// One run of the program serves the clipboard and address checks.
class DesktopServices : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    app = std::make_unique<DesktopProcess>(DesktopProcess::Options{TESSIL_PROBE_PATH, true, {}, true});
    ASSERT_TRUE(DesktopProcess::wait_until([] { return probe_loaded(*app, "main"); }));
  }
  // Ends the program here rather than during the destruction of static objects, whose order across
  // source files is not fixed.
  static void TearDownTestSuite() { app.reset(); }

  static json call(const std::string& cmd, json args = json::object()) { return invoke(*app, "main", cmd, std::move(args)); }

  static std::string xclip_out() {
    return VirtualDisplay::shared().x_tool({"xclip", "-o", "-selection", "clipboard"}).out;
  }

  // Shared by all tests of the suite, so the clipboard and the list of opened addresses carry over
  // from one test to the next.
  static std::unique_ptr<DesktopProcess> app;
};
std::unique_ptr<DesktopProcess> DesktopServices::app;

TEST_F(DesktopServices, ClipboardTextFromAnotherProgramArrivesExactly) {
  clear_clipboard();
  json empty = call("plugin:clipboard-manager|read_text");
  EXPECT_EQ(empty["ok"], false);
  EXPECT_EQ(empty["error"], "Clipboard holds no text");

  const std::string text = "héllo\n🙂 tab\there";
  auto file = app->folders() / "clip.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before xclip
  // reads it. A file is needed because run_on_display gives its programs /dev/null as input.
  std::ofstream(file, std::ios::binary) << text;
  ASSERT_EQ(run_on_display({"xclip", "-selection", "clipboard", "-i", file.string()}), 0);
  // xclip serves the selection from a child of its own, which takes it a moment to own.
  json read;
  ASSERT_TRUE(DesktopProcess::wait_until([&] {
    read = call("plugin:clipboard-manager|read_text");
    return read["ok"] == true;
  }, 5s)) << read.dump();
  EXPECT_EQ(read["value"], text);
}

TEST_F(DesktopServices, ClipboardTextWrittenReachesOtherProgramsExactly) {
  // The double space and the CRLF would reveal any trimming or newline conversion on the way.
  json written = call("plugin:clipboard-manager|write_text", {{"text", "a  b\r\nc"}});
  ASSERT_EQ(written["ok"], true) << written.dump();
  EXPECT_EQ(written["value"], nullptr);
  EXPECT_EQ(xclip_out(), "a  b\r\nc");

  json refused = call("plugin:clipboard-manager|write_text", {{"text", 5}});
  EXPECT_EQ(refused["ok"], false);
  // A refused write must leave the earlier text in place.
  EXPECT_EQ(xclip_out(), "a  b\r\nc");

  std::string large(10 * 1000 * 1000, 'x');
  // Puts a newline at index 0, 1000, 2000 and so on, 10,000 in all, so the text is not one endless
  // line.
  for (std::size_t i = 0; i < large.size(); i += 1000) large[i] = '\n';
  ASSERT_EQ(call("plugin:clipboard-manager|write_text", {{"text", large}})["ok"], true);
  json back = call("plugin:clipboard-manager|read_text");
  ASSERT_EQ(back["ok"], true);
  // Compared inside EXPECT_TRUE so that a failure prints the size and not two texts of ten million
  // characters.
  EXPECT_TRUE(back["value"] == large) << back["value"].get<std::string>().size();
  EXPECT_EQ(xclip_out().size(), large.size());
}

TEST_F(DesktopServices, OnlyWebAndMailAddressesAreOpened) {
  // Other tests share this program, so the list is measured from its present length instead of
  // from zero.
  auto before = app->value({{"op", "opened_urls"}}).size();
  for (const char* url : {"https://example.com/a?b#c", "mailto:a@b.c"}) {
    json opened = call("plugin:shell|open", {{"url", url}});
    EXPECT_EQ(opened["ok"], true) << url << opened.dump();
  }
  // The last two use the scheme and host accepted above, so only the line break and the length can
  // get them refused. The long one has 20 + 33,792 = 33,812 characters.
  for (const std::string& url : {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"),
                                 std::string("data:text/html,x"), std::string("tessil://localhost/"),
                                 std::string("smb://host/x"), std::string("example.com"), std::string("http://"),
                                 std::string("https://example.com/\nx"),
                                 "https://example.com/" + std::string(33 * 1024, 'a')}) {
    json refused = call("plugin:shell|open", {{"url", url}});
    EXPECT_EQ(refused["error"], "Refused to open address: only http, https and mailto are allowed") << url;
  }
  json missing = call("plugin:shell|open");
  EXPECT_EQ(missing["ok"], false);
  EXPECT_NE(missing["error"].get<std::string>().find("`url`"), std::string::npos);
  json opened = app->value({{"op", "opened_urls"}});
  // Exactly two more entries means that none of the refused addresses was opened. It is fatal
  // because the lines below index both entries.
  ASSERT_EQ(opened.size(), before + 2);
  EXPECT_EQ(opened[before], "https://example.com/a?b#c");
  EXPECT_EQ(opened[before + 1], "mailto:a@b.c");
}

}  // namespace
}  // namespace tessil::integration
