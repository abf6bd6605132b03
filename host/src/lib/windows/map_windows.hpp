#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessil {

class App;

/// Looks through the host's map-showing windows (never `main` or the splash screen) for a
/// visible one whose address holds "/map/" and the identifier, and brings the first to the
/// front. Hidden and unreadable windows are passed over. True when one was found.
bool find_window_with_map(App& app, std::string_view map_id);

/// Opens a map in a general map window: one already showing it, else a hidden general map
/// window, else `map-window-1`. Records the map as the last one on every road.
void manage_general_map(App& app, std::string_view map_id, std::string_view title);

/// Like `manage_general_map`, but prefers the map's own window "map-" + identifier and creates
/// that one when no general map window can be reused.
void manage_general_map_with_focus(App& app, std::string_view map_id, std::string_view title);

/// Replaces the record of the map last opened in a general map window.
void track_last_normal_map(App& app, std::string_view map_id);
std::optional<std::string> last_normal_map(App& app);

}  // namespace tessil
