#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessil {

/// The labels of the windows the window manager opens or looks at.
namespace window_label {
inline constexpr std::string_view kMain = "main";
inline constexpr std::string_view kSplashscreen = "splashscreen";
inline constexpr std::string_view kDailyNotes = "daily-notes";
inline constexpr std::string_view kTasks = "tasks";
inline constexpr std::string_view kOverview = "overview";
/// Only the first general map window is ever created; the other two are reused when present.
inline constexpr std::string_view kGeneralMap[] = {"map-window-1", "map-window-2", "map-window-3"};
/// The window of one map, opened when a page asks for a window of its own.
std::string per_map(std::string_view map_id);
/// The `number`th dashboard window a page asked for.
std::string dashboard(unsigned number);
}  // namespace window_label

/// What a window is for. The kind travels to a reused window's page as "type"; a new window's
/// page is told the window type of its kind instead.
namespace window_kind {
inline constexpr std::string_view kDailyNotesMap = "daily-notes-map";
inline constexpr std::string_view kTasksMap = "tasks-map";
inline constexpr std::string_view kOverviewPage = "overview-page";
inline constexpr std::string_view kGeneralMap = "general-map";
inline constexpr std::string_view kMain = "main";
}  // namespace window_kind

/// A window the host is about to open or bring forward. Every field is an owned copy, so a
/// descriptor can outlive whatever its caller built it from.
struct WindowSpec {
  std::string label;  ///< unique among the open windows, compared byte for byte
  std::string title;  ///< used only when the window has to be created
  std::string kind;
  std::string url;    ///< the route a new window opens on, always starting with "/"
  std::optional<std::string> map_id;
};

/// Builds a descriptor and derives its route: "/map/" and the identifier when there is one
/// (the empty identifier included, and never altered), else the root "/".
WindowSpec window_spec(std::string_view label, std::string_view title, std::string_view kind,
                       std::optional<std::string_view> map_id);

/// The window type a new window's page is told: "daily-notes", "tasks" or "overview" for
/// exactly those kinds, "last-map" for any other (case matters).
std::string_view window_type_of(std::string_view kind);

/// A dashboard window a page asked for, on one of the dashboard's routes. Its kind makes the
/// page hear the window type "overview", which leaves the route's page in place.
WindowSpec dashboard_window_spec(std::string_view label, std::string_view route);

/// The overview window, opened both by its command and by its global shortcut.
WindowSpec overview_window_spec();

}  // namespace tessil
