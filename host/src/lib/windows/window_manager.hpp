#pragma once

#include <chrono>
#include <string>

#include "lib/platform/window_shell.hpp"
#include "lib/windows/window_spec.hpp"

namespace tessil {

class App;

/// Pauses of bringing a window forward. The always-on-top spell keeps a freshly focused window
/// above whatever the user was doing while it settles, then lets go.
namespace focus_timing {
using std::chrono::milliseconds;
inline constexpr milliseconds kBeforeFocus{100};
inline constexpr milliseconds kReleaseAfter{3000};
inline constexpr milliseconds kNewWindowReleaseAfter{3500};
inline constexpr milliseconds kRefocusAfterRelease{100};
inline constexpr milliseconds kRestoreMainAfterRefocus{500};
}  // namespace focus_timing

/// Reuses the window that has the descriptor's label, or builds one on its route, tells its
/// page what it is for and brings it forward with the enhanced focus. Never fails: every
/// problem is logged and the caller goes on. Blocks the calling thread for the 100 ms pause.
void manage_window(App& app, const WindowSpec& spec);

/// Unminimize, show and always-on-top at once, the focus 100 ms later (the caller waits), then
/// a follow-up thread that releases always-on-top and focuses once more. Every request is best
/// effort.
void apply_enhanced_focus(App& app, const WindowRef& window);

/// Shows `main` again when it is hidden; nothing when it is visible, closed or unreadable.
void restore_main_window(App& app);

}  // namespace tessil
