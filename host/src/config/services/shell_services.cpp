/*
 * Reads the address from the page's arguments and passes it to the opener, which must outlive the
 * handler.
 */
#include "config/services/shell_services.hpp"

#include "lib/bridge/arguments.hpp"

namespace tessil {

void add_shell_services(ServiceRegistry& registry, UrlOpener& opener) {
  registry.add("plugin:shell|open", [&opener](const ServiceCall& call) {
    auto args = read_arguments("open", {{"url", ArgKind::Text}}, call.args);
    if (!args) {
      call.answer(fail(args.error()));
      return;
    }
    auto opened = opener.open(args->text("url"));
    // A default-constructed JSON value is null, the answer for success.
    call.answer(opened ? Answer(nlohmann::json()) : Answer(fail(opened.error())));
  });
}

}  // namespace tessil
