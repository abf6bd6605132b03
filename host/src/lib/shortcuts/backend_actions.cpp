#include "lib/shortcuts/backend_actions.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "lib/app/app.hpp"
#include "lib/shortcuts/press.hpp"
#include "lib/shortcuts/unicode_lowercase.hpp"
#include "lib/windows/last_map_focus.hpp"
#include "lib/windows/page_scripts.hpp"
#include "lib/windows/window_manager.hpp"
#include "lib/windows/window_spec.hpp"

namespace tessil {

namespace {

using Target = std::optional<WindowRef>;

// A script for the page in the target window; the host neither waits for nor reads an answer,
// so a failed evaluation is as silent as a missing window.
std::function<void(App&, const Target&)> page_action(std::string_view script) {
  return [script](App& app, const Target& target) {
    if (target) (void)app.shell().eval(*target, std::string(script));
  };
}

struct BackendAction {
  std::string_view id;
  std::function<void(App&, const Target&)> run;
};

const std::array<BackendAction, 6>& actions() {
  static const std::array<BackendAction, 6> table = {{
      {"navigate_back", page_action(page_script::kHistoryBack)},
      {"navigate_forward", page_action(page_script::kHistoryForward)},
      {"open_current_tasks", page_action(page_script::kOpenCurrentTasks)},
      {"open_current_daily_notes", page_action(page_script::kOpenCurrentDailyNotes)},
      // The press thread ends without waiting for the focus; the window work and its pauses
      // run on a thread of their own.
      {"focus_last_map",
       [](App& app, const Target&) {
         start_shortcut_thread(app, "focus-last-map", [&app] { focus_last_map_thread(app); });
       }},
      {"open_overview_page", [](App& app, const Target&) { manage_window(app, overview_window_spec()); }},
  }};
  return table;
}

}  // namespace

std::string backend_action_id(std::string_view name) {
  std::string id = unicode_lowercase(name);
  std::replace(id.begin(), id.end(), ' ', '_');
  return id;
}

Target backend_action_target(App& app) {
  WindowShell& shell = app.shell();
  if (auto main = shell.find(window_label::kMain)) return main;
  const auto windows = shell.list();
  for (const auto& window : windows) {
    auto visible = shell.is_visible(window);
    if (visible && *visible) return window;
  }
  if (!windows.empty()) return windows.front();
  return std::nullopt;
}

void execute_backend_action(App& app, std::string_view name) {
  const std::string id = backend_action_id(name);
  // Chosen before the identifier is looked at, whatever the action turns out to be.
  const Target target = backend_action_target(app);
  const auto& table = actions();
  auto action = std::find_if(table.begin(), table.end(), [&](const BackendAction& a) { return a.id == id; });
  if (action == table.end()) {
    app.log().out("Unknown backend action: " + id + " (original: " + std::string(name) + ")");
    return;
  }
  action->run(app, target);
}

}  // namespace tessil
