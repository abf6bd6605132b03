/*
 * Pairs each table row with an installed body and runs calls on the application's pool. `invoke`
 * only looks up the row and posts the work; `run_call` then reads the arguments, runs the body and
 * answers from the pool thread. The bodies are read there without a lock, so they must all be
 * installed before calls arrive.
 */
#include "lib/bridge/dispatcher.hpp"

#include <exception>
#include <stdexcept>

#include "lib/app/app.hpp"
#include "lib/bridge/command_table.hpp"

namespace tessil {

Dispatcher::Dispatcher(App& app) : app_(app), bodies_(command_table().size()) {}

void Dispatcher::set_body(std::string_view name, CommandBody body) {
  auto row = find_command(name);
  if (!row) throw std::invalid_argument("no command named `" + std::string(name) + "` in the command table");
  // A second body for the same name replaces the first.
  bodies_[*row] = std::move(body);
}

bool Dispatcher::has_body(std::string_view name) const {
  auto row = find_command(name);
  return row && static_cast<bool>(bodies_[*row]);
}

bool Dispatcher::invoke(std::string_view name, const ArgPayload& args, const WindowRef& caller,
                        const AnswerFn& answer) {
  auto row = find_command(name);
  if (!row || !bodies_[*row]) return false;
  // The payload, caller and answer are copied because the references may end once `invoke`
  // returns. `this` is not, so the dispatcher must outlive its posted calls.
  app_.spawn([this, row = *row, args, caller, answer] { run_call(row, args, caller, answer); });
  return true;
}

void Dispatcher::run_call(std::size_t row, const ArgPayload& payload, const WindowRef& caller,
                          const AnswerFn& answer) {
  const CommandRow& command = command_table()[row];
  auto args = read_arguments(command.name, command.args, payload);
  if (!args) {
    answer(fail(args.error()));
    return;
  }
  CommandOutcome outcome;
  // Kept outside the `try` so that `answer` is called after it; an exception from `answer` is then
  // not mistaken for a failing body and answered twice.
  std::optional<std::string> crash;
  try {
    std::optional<WindowRef> calling_window;
    if (command.receives_caller) calling_window = caller;
    outcome = bodies_[row](CommandCall{app_, *args, std::move(calling_window)});
  } catch (const std::exception& error) {
    crash = error.what();
  } catch (...) {
    crash = "unknown error";
  }
  if (crash) {
    // A failing body affects only its own call: report it and keep serving.
    outcome = CommandOutcome::failed("Command " + std::string(command.name) + " failed: " + *crash);
    app_.log().out("❌ " + outcome.error);
  }
  switch (outcome.kind) {
    case CommandOutcome::Kind::Value: answer(std::move(outcome.value)); break;
    case CommandOutcome::Kind::Error: answer(fail(std::move(outcome.error))); break;
    case CommandOutcome::Kind::ProcessEnded: break;
  }
}

}  // namespace tessil
