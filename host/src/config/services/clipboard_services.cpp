/*
 * Connects the pages' clipboard text commands to the platform clipboard, which must outlive the
 * registry's handlers.
 */
#include "config/services/clipboard_services.hpp"

#include "lib/bridge/arguments.hpp"

namespace tessil {

void add_clipboard_services(ServiceRegistry& registry, Clipboard& clipboard) {
  registry.add("plugin:clipboard-manager|read_text", [&clipboard](const ServiceCall& call) {
    // The answer function is copied because ServiceCall holds only references, and the text may
    // arrive after the handler has returned.
    clipboard.read_text([answer = call.answer](Result<std::string> text) {
      if (text) {
        answer(nlohmann::json(std::move(*text)));
      } else {
        answer(fail(text.error()));
      }
    });
  });
  registry.add("plugin:clipboard-manager|write_text", [&clipboard](const ServiceCall& call) {
    // Unreadable arguments are refused before the clipboard is touched.
    auto args = read_arguments("write_text", {{"text", ArgKind::Text}}, call.args);
    if (!args) {
      call.answer(fail(args.error()));
      return;
    }
    auto written = clipboard.write_text(args->text("text"));
    call.answer(written ? Answer(nlohmann::json()) : Answer(fail(written.error())));
  });
}

}  // namespace tessil
