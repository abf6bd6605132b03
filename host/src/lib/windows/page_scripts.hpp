#pragma once

#include <string>
#include <string_view>

namespace tessil {

/// Every script the host evaluates in a page. Each one raises a page event or moves the page's
/// history; none returns anything the host reads.
namespace page_script {

/// The scripts of the global shortcuts, sent exactly as written (no trailing semicolon).
inline constexpr std::string_view kOpenCurrentTasks = "window.dispatchEvent(new CustomEvent('open-current-tasks'))";
inline constexpr std::string_view kOpenCurrentDailyNotes =
    "window.dispatchEvent(new CustomEvent('open-current-daily-notes'))";
inline constexpr std::string_view kHistoryBack = "window.history.back()";
inline constexpr std::string_view kHistoryForward = "window.history.forward()";

/// Tells a newly built window what it was opened for. `window_type` is one of the four fixed
/// window types, so it goes in unescaped.
std::string window_type_event(std::string_view window_type);

/// Tells a reused window which map it was asked to show. Kind and identifier come from callers
/// and pages, so both are written as JSON string contents: no value can end the string.
std::string content_update_event(std::string_view kind, std::string_view map_id);

}  // namespace page_script

}  // namespace tessil
