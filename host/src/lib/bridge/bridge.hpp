#pragma once

#include <functional>
#include <string>

#include "lib/bridge/answer.hpp"
#include "lib/bridge/payload.hpp"
#include "lib/platform/window_shell.hpp"

namespace tessil {

class Dispatcher;

/// A call to one of the shell's services, "plugin:" + namespace + "|" + command.
struct PluginCall {
  const WindowRef& caller;
  bool local_origin;
  const std::string& command;
  const ArgPayload& args;
  const AnswerFn& answer;
};

/// Routes service calls after its permission check. Returns true when it took the call (and
/// will answer it); false leaves the call to be answered "not found".
using PluginRouter = std::function<bool(const PluginCall&)>;

/// The core's end of the command bridge. The shell calls `handle` for every message a page
/// sends, after it has verified the calling window; `handle` only posts work and returns.
class Bridge {
 public:
  explicit Bridge(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

  /// Installed before the event loop serves calls.
  void set_plugin_router(PluginRouter router) { router_ = std::move(router); }

  /// Answers every call exactly once (never one whose body ends the process). Names outside the
  /// command table, names without a body and "plugin:" names nobody takes get
  /// "Command NAME not found".
  void handle(const WindowRef& caller, bool local_origin, const std::string& command, const ArgPayload& args,
              const AnswerFn& answer);

 private:
  Dispatcher& dispatcher_;
  PluginRouter router_;
};

}  // namespace tessil
