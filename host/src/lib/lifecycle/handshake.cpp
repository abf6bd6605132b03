#include "lib/lifecycle/handshake.hpp"

#include "lib/app/app.hpp"
#include "lib/platform/startup_trace.hpp"

namespace tessil {

Status set_task_complete(App& app, std::string_view task) {
  // Called only from pool threads (commands and the setup task). The shell may hand the window
  // requests below to the main loop and wait; that is safe because the main loop never takes
  // this lock.
  return app.setup_state().with([&](SetupState& state) -> Status {
    app.log().out("Task completed: " + std::string(task));
    StartupTrace::mark("task " + std::string(task) + " reported");
    bool other_half = false;
    if (task == "backend") {
      state.backend_task = true;
      other_half = state.frontend_task;
    } else if (task == "frontend") {
      state.frontend_task = true;
      other_half = state.backend_task;
    } else {
      return fail("Invalid task type");
    }
    if (other_half) {
      WindowShell& shell = app.shell();
      // Window failures are passed over: the flags stay set either way.
      if (auto splash = shell.find("splashscreen")) (void)shell.close(*splash);
      if (auto main = shell.find("main")) (void)shell.show(*main);
    }
    return {};
  });
}

}  // namespace tessil
