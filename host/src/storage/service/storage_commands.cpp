/*
 * Binds the four storage commands to the app's storage service. Each body takes its arguments by
 * name from the call, runs one service operation and turns the Result into a CommandOutcome,
 * passing a failure's text on as it stands.
 */
#include "storage/service/storage_commands.hpp"

#include "lib/app/app.hpp"
#include "lib/bridge/dispatcher.hpp"

namespace tessil {

void install_storage_commands(Dispatcher& dispatcher) {
  dispatcher.set_body("initialize_storage", [](const CommandCall& call) {
    return CommandOutcome::from(call.app.storage().initialize(call.args.storage_options("options")));
  });
  dispatcher.set_body("storage_get_json", [](const CommandCall& call) {
    auto value = call.app.storage().get_json(call.args.text("key"), call.args.optional_text("subdir"));
    if (!value) return CommandOutcome::failed(value.error());
    // Nothing stored and a stored null both answer null, since value_or turns the empty optional
    // into JSON null.
    return CommandOutcome::of(value->value_or(nullptr));
  });
  dispatcher.set_body("storage_get_string", [](const CommandCall& call) {
    auto text = call.app.storage().get_string(call.args.text("key"), call.args.optional_text("subdir"));
    if (!text) return CommandOutcome::failed(text.error());
    // The outer dereference is valid only after the failure check above.
    return *text ? CommandOutcome::of(**text) : CommandOutcome::done();
  });
  dispatcher.set_body("storage_set", [](const CommandCall& call) {
    return CommandOutcome::from(
        call.app.storage().set(call.args.text("key"), call.args.json("value"), call.args.optional_text("subdir")));
  });
}

}  // namespace tessil
