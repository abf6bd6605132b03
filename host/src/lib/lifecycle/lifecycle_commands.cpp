/*
 * Binds three command names to the lifecycle functions, adapting each result to the
 * `CommandOutcome` the dispatcher expects.
 */
#include "lib/lifecycle/lifecycle_commands.hpp"

#include "lib/bridge/dispatcher.hpp"
#include "lib/lifecycle/handshake.hpp"
#include "lib/lifecycle/restart.hpp"

namespace tessil {

void install_lifecycle_commands(Dispatcher& dispatcher) {
  // The task name is taken from the call's "task" argument; an unknown name comes back as the
  // error of `set_task_complete`.
  dispatcher.set_body("set_complete", [](const CommandCall& call) {
    return CommandOutcome::from(set_task_complete(call.app, call.args.text("task")));
  });
  // Already returns a `CommandOutcome`, so nothing is wrapped.
  dispatcher.set_body("restart_application", [](const CommandCall& call) { return restart_application(call.app); });
  dispatcher.set_body("debug_update_system",
                      [](const CommandCall& call) { return CommandOutcome::of(debug_update_system(call.app)); });
}

}  // namespace tessil
