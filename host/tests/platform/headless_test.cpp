#include <gtest/gtest.h>

#include <thread>

#include "platform/headless/headless_app.hpp"
#include "support/temp_home.hpp"

namespace tessil::headless {
namespace {

using namespace std::chrono_literals;

TEST(HeadlessShell, AReferenceOutlivesItsWindow) {
  VirtualClock clock;
  HeadlessShell shell(clock);
  auto first = *shell.create("map-window-1", "/map/a", "A", {});
  EXPECT_EQ(shell.create("map-window-1", "/", "B", {}).error(), "a window with label `map-window-1` already exists");

  // Closing frees the label for another window. The old reference stays dead even then, because
  // the new window gets a different id.
  ASSERT_TRUE(shell.close(first));
  EXPECT_FALSE(shell.find("map-window-1"));
  EXPECT_EQ(shell.show(first).error(), "window closed");
  EXPECT_EQ(shell.eval(first, "1").error(), "window closed");

  auto second = *shell.create("map-window-1", "/", "B", {});
  EXPECT_NE(second.id, first.id);
  EXPECT_EQ(shell.is_visible(first).error(), "window closed");
  EXPECT_TRUE(*shell.is_visible(second));
}

TEST(HeadlessShell, TracksWindowStateAndInjectedFailures) {
  VirtualClock clock;
  HeadlessShell shell(clock);
  auto a = *shell.create("a", "/", "A", {});
  auto b = *shell.create("b", "/", "B", {.visible = false});
  shell.minimize("a");
  EXPECT_TRUE(*shell.is_visible(a));  // minimised still counts as visible
  EXPECT_FALSE(*shell.is_visible(b));

  // The failure belongs to one window and one kind of request, so reading the URL of the same
  // window still works.
  shell.fail_request("a", HeadlessShell::Request::Visibility, "gone away");
  EXPECT_EQ(shell.is_visible(a).error(), "gone away");
  EXPECT_TRUE(shell.url(a));

  shell.set_list_order({"b", "a"});
  auto listed = shell.list();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].label, "b");

  clock.sleep_for(250ms);
  ASSERT_TRUE(shell.focus(b));
  ASSERT_TRUE(shell.eval(b, "window.history.back()"));
  auto ops = shell.ops();
  EXPECT_EQ(ops.back().op, "eval");
  // The shell stamps operations with the clock it was built on, here after a single sleep of 250
  // ms.
  EXPECT_EQ(ops.back().at, 250ms);
  EXPECT_EQ(shell.window("b")->scripts, std::vector<std::string>{"window.history.back()"});
  EXPECT_TRUE(shell.window("b")->focused);
}

TEST(VirtualClock, QueuedThreadsKeepTheirOwnTimeFromTheirLaunch) {
  VirtualClock clock;
  QueuedThreadLauncher launcher(clock);
  clock.sleep_for(1000ms);
  VirtualClock::ms seen_in_thread{};
  ASSERT_TRUE(launcher.start("follow-up", [&] {
    clock.sleep_for(3000ms);
    seen_in_thread = clock.elapsed();
  }));
  clock.sleep_for(500ms);
  // The work was started at 1000 ms and sleeps 3000, so it sees 4000, although the caller's clock
  // already stands at 1500. Running it leaves the caller's time alone. The sleeps are listed in
  // the order they ran, so the 3000 comes last.
  EXPECT_EQ(launcher.run_all(), 1u);
  EXPECT_EQ(seen_in_thread, 4000ms);
  EXPECT_EQ(clock.elapsed(), 1500ms);
  EXPECT_EQ(clock.sleeps(), (std::vector<VirtualClock::ms>{1000ms, 500ms, 3000ms}));

  launcher.refuse_next_start("no threads left");
  EXPECT_EQ(launcher.start("x", [] {}).error(), "no threads left");
  // The refusal was used up by the start before.
  EXPECT_TRUE(launcher.start("y", [] {}));
}

TEST(VirtualClock, AClosedGateHoldsSleepers) {
  VirtualClock clock;
  clock.close_gate();
  std::atomic<bool> woke = false;
  std::thread sleeper([&] {
    clock.sleep_for(100ms);
    woke = true;
  });
  // Waits until the thread is held at the gate. Without this, the check below could pass merely
  // because the thread had not yet reached its sleep.
  clock.wait_for_held(1);
  EXPECT_FALSE(woke);
  clock.open_gate();
  sleeper.join();
  EXPECT_TRUE(woke);
}

TEST(FakeHotKeys, RefusesTakenCombinationsWithTheServiceText) {
  FakeHotKeys keys;
  Combination ctrl_a{Modifiers{Modifiers::kControl}, KeyCode::KeyA};
  Combination alt_b{Modifiers{Modifiers::kAlt}, KeyCode::KeyB};
  ASSERT_TRUE(keys.register_shortcut(ctrl_a));
  // The text is compared letter for letter, including the spelling "registerd".
  EXPECT_EQ(keys.register_shortcut(ctrl_a).error(), "Hot key already registerd: (Modifiers(CONTROL), KeyA)");
  keys.hold_elsewhere(alt_b);
  EXPECT_NE(keys.register_shortcut(alt_b).error().find("already registerd"), std::string::npos);
  keys.fail_next_unregister("X server went away");
  EXPECT_FALSE(keys.unregister_all());
  // The failed call leaves ctrl_a registered. The combination held elsewhere is not counted.
  EXPECT_EQ(keys.registered().size(), 1u);
  EXPECT_TRUE(keys.unregister_all());
  EXPECT_TRUE(keys.registered().empty());
}

}  // namespace
}  // namespace tessil::headless
