#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/platform/window_shell.hpp"

namespace tessil {

class App;

/// The identifier of a global entry's action: its display name lower-cased by the Unicode rules,
/// then every blank (U+0020) turned into "_". Nothing else changes, so tabs, hyphens and double
/// blanks give identifiers that name no action.
std::string backend_action_id(std::string_view name);

/// The window a page action is sent to: `main` whenever it exists, visible or not; else the
/// first listed window that answers that it is visible (an unanswered query counts as no);
/// else the first listed window whatever its state; none without windows.
std::optional<WindowRef> backend_action_target(App& app);

/// Runs the action a matched global entry names. Page actions evaluate their script in the
/// target window and are silently skipped without one; `focus_last_map` hands the smart focus
/// to a thread of its own and returns at once; `open_overview_page` brings the overview window
/// forward or builds it, on the calling thread. An identifier outside the table writes the one
/// line "Unknown backend action: ID (original: NAME)". Nothing is reported to the caller.
void execute_backend_action(App& app, std::string_view name);

}  // namespace tessil
