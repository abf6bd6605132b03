#pragma once

#include <functional>
#include <string>

#include "lib/platform/hot_keys.hpp"

namespace tessil {

class App;

/// The hot-key service's one handler for every registered shortcut. Releases are dropped; a
/// press writes two lines and hands the modifier set and key to a press thread of its own, then
/// returns without waiting. Presses are never queued or merged. When no thread can be started
/// the press is dropped with one line and the handler still returns normally.
void on_global_shortcut(App& app, const Shortcut& shortcut, KeyState state);

/// The body of a press thread: handles the press to its end on the calling thread.
void global_shortcut_thread(App& app, Modifiers modifiers, KeyCode key);

/// Reads the stored configuration afresh and runs the action of the first `global` entry, marked
/// global, whose shortcut or alternative is the pressed combination. Every failure is only
/// written as a line; the record is never changed.
void handle_global_shortcut(App& app, Modifiers modifiers, KeyCode key);

/// Starts a thread on behalf of a global shortcut (a press, or the work of its action). A
/// refused start is written as one line and swallowed: that work is lost, but the caller (the
/// event loop, or a press thread) goes on undisturbed.
void start_shortcut_thread(App& app, std::string name, std::function<void()> body);

}  // namespace tessil
