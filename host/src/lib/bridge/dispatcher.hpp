#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/bridge/answer.hpp"
#include "lib/bridge/arguments.hpp"
#include "lib/bridge/payload.hpp"
#include "lib/core/result.hpp"
#include "lib/platform/window_shell.hpp"

namespace tessil {

class App;

/// What a body needs of its call: the application, its checked arguments and, for the one
/// command whose row says so, the calling window.
struct CommandCall {
  App& app;
  const CommandArgs& args;
  std::optional<WindowRef> caller;
};

/// How a body ended: with a value (null when it has none), with an error text for the page, or
/// by ending the process, in which case the call is never answered.
struct CommandOutcome {
  enum class Kind { Value, Error, ProcessEnded };

  Kind kind = Kind::Value;
  nlohmann::json value;
  std::string error;

  static CommandOutcome done() { return {}; }
  static CommandOutcome of(nlohmann::json value) { return {Kind::Value, std::move(value), {}}; }
  static CommandOutcome failed(std::string error) { return {Kind::Error, nullptr, std::move(error)}; }
  static CommandOutcome process_ended() { return {Kind::ProcessEnded, nullptr, {}}; }
  static CommandOutcome from(const Status& status) { return status ? done() : failed(status.error()); }
};

/// A command's body. It runs on a pool thread and may block (no pool task ever waits for
/// another pool task); window requests go through the shell.
using CommandBody = std::function<CommandOutcome(const CommandCall&)>;

/// The command dispatcher (`invoke_handler`). It takes a call whose name is a row of the command
/// table with an installed body, posts it to the pool and returns at once; calls are never
/// serialised, so they may complete in any order. Each call reads its arguments in row order,
/// runs its body and answers exactly once. An exception escaping a body is turned into the
/// answer "Command NAME failed: WHAT" and a "❌" line; other calls are unaffected.
class Dispatcher {
 public:
  explicit Dispatcher(App& app);

  /// Installs the body of a table row. Done before the event loop serves calls; a name outside
  /// the table is a programming error and throws.
  void set_body(std::string_view name, CommandBody body);
  bool has_body(std::string_view name) const;

  /// Takes the call when its name has a body (true), else leaves `answer` uncalled (false).
  bool invoke(std::string_view name, const ArgPayload& args, const WindowRef& caller, const AnswerFn& answer);

 private:
  void run_call(std::size_t row, const ArgPayload& args, const WindowRef& caller, const AnswerFn& answer);

  App& app_;
  std::vector<CommandBody> bodies_;
};

}  // namespace tessil
