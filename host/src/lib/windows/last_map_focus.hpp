#pragma once

#include <string_view>

namespace tessil {

class App;
class Dispatcher;

/// Takes the user back to the map last opened in a general map window during this run: brings
/// forward a visible window showing it, or opens it again ("Tessil - " + identifier). With no
/// map recorded it brings `main` forward with a plain unminimize, show and focus. Best effort;
/// nothing is reported.
void focus_last_map_smart(App& app);

/// The body of the thread the `focus_last_map` shortcut action starts: the smart focus, run to
/// its end on the calling thread.
void focus_last_map_thread(App& app);

/// Brings forward a window showing `map_id`; else reuses `daily-notes` or `tasks` when its
/// address points at the map or at its own kind of map (that order); else opens the map in a
/// general map window titled "Tessil - Recent Map", which alone records it as the last map.
void focus_last_map_with_id(App& app, std::string_view map_id);

/// Installs the bodies of `focus_last_map_smart` and `focus_last_map_with_id`.
void install_last_map_commands(Dispatcher& dispatcher);

}  // namespace tessil
