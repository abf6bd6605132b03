/*
 * Routes a call by its name prefix to the plugin router or the dispatcher, and answers here only
 * when neither takes it.
 */
#include "lib/bridge/bridge.hpp"

#include "lib/bridge/dispatcher.hpp"

namespace tessil {

void Bridge::handle(const WindowRef& caller, bool local_origin, const std::string& command, const ArgPayload& args,
                    const AnswerFn& answer) {
  bool taken;
  if (command.starts_with("plugin:")) {
    // Calling an empty `std::function` throws, so a router not yet installed counts as not taken.
    taken = router_ && router_(PluginCall{caller, local_origin, command, args, answer});
  } else {
    taken = dispatcher_.invoke(command, args, caller, answer);
  }
  if (!taken) answer(fail("Command " + command + " not found"));
}

}  // namespace tessil
