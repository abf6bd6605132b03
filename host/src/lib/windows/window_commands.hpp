#pragma once

namespace tessil {

class Dispatcher;

/// Installs the bodies of the map-opening and window-focusing commands: `open_daily_notes_map`,
/// `open_tasks_map`, `open_last_map`, `open_overview_page`, `focus_window` and `activate_app`.
void install_window_commands(Dispatcher& dispatcher);

}  // namespace tessil
