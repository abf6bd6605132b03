/*
 * Assembles the App over the fakes and lets a test call commands as a page would. A call enters
 * through the bridge, and its answer travels back through a promise to the waiting caller.
 */
#include "platform/headless/headless_app.hpp"

#include <memory>
#include <stdexcept>

namespace tessil::headless {

// The App gets references to members, so they must be declared before it. The casts give both
// branches of each choice a common base type.
HeadlessApp::HeadlessApp(HeadlessOptions options)
    : app(Platform{shell, builder, hot_keys, autostart, single_instance, process,
                   options.wall_clock ? static_cast<Clock&>(wall_clock) : clock,
                   options.detached_threads ? static_cast<ThreadLauncher&>(detached_threads) : threads,
                   options.discard_log ? static_cast<LogSink&>(discarded_log) : log, dirs},
          options.pool_threads) {}

std::future<Answer> HeadlessApp::invoke_async(const WindowRef& window, const std::string& command,
                                              const ArgPayload& args) {
  // A promise cannot be copied, so the callback shares it. It must be called once: a second call
  // would throw.
  auto promise = std::make_shared<std::promise<Answer>>();
  auto future = promise->get_future();
  app.bridge().handle(window, /*local_origin=*/true, command, args,
                      [promise](Answer answer) { promise->set_value(std::move(answer)); });
  return future;
}

Answer HeadlessApp::invoke(const WindowRef& window, const std::string& command, const ArgPayload& args) {
  // Blocks without running posted main-thread tasks; a command that waits for one needs
  // invoke_async and run_pending.
  return invoke_async(window, command, args).get();
}

Answer HeadlessApp::invoke(const WindowRef& window, const std::string& command, nlohmann::json args) {
  return invoke(window, command, ArgPayload::of_json(std::move(args)));
}

WindowRef HeadlessApp::window(const std::string& label) {
  auto found = shell.find(label);
  if (!found) throw std::runtime_error("no open window labelled `" + label + "`");
  return *found;
}

}  // namespace tessil::headless
