/*
 * Connects the pages' commands to the update service and the relaunch. The handlers of the two
 * updater commands pass their blocking work to `app.spawn`, and the download's arguments are
 * checked before that, so bad ones are answered at once. Results go back through the call's
 * `answer`, as JSON or as a failure. The restart runs in its handler and answers only when it
 * fails.
 */
#include "platform/gtk/update/update_commands.hpp"

#include <cmath>
#include <cstdint>

#include "lib/app/app.hpp"
#include "platform/gtk/page/page_object.hpp"
#include "platform/gtk/update/relaunch.hpp"

namespace tessil::update {

namespace {

// Above this, neighbouring whole numbers can share one double: 2^53 and 2^53+1 would read the
// same, and an id could name the wrong update.
constexpr double kMaxSafeInteger = 9007199254740991.0;

// A whole number 0 … 2^53−1 under `key`, or the bridge's argument error.
Result<std::uint64_t> whole_number(const ServiceCall& call, const char* command, const char* key) {
  const auto& args = call.args.value;
  auto error = [&](const std::string& reason) {
    return fail(std::string("invalid args `") + key + "` for command `" + command + "`: " + reason);
  };
  if (call.args.kind == ArgPayload::Kind::Bytes) {
    return error(std::string("command ") + command + " expected a value for key " + key +
                 " but the IPC call used a bytes payload");
  }
  auto found = args.is_object() ? args.find(key) : args.end();
  if (!args.is_object() || found == args.end()) {
    return error(std::string("command ") + command + " missing required key " + key);
  }
  if (!found->is_number()) return error("expected a non-negative integer");
  const double number = found->get<double>();
  // The range is tested before the cast below, because converting a negative, infinite or too
  // large double to an unsigned integer is undefined. 3.0 passes as 3; 2.5 fails because its floor
  // is 2.
  if (!std::isfinite(number) || number < 0 || number > kMaxSafeInteger || std::floor(number) != number) {
    return error("expected a non-negative integer");
  }
  return static_cast<std::uint64_t>(number);
}

}  // namespace

void add_update_services(ServiceRegistry& registry, App& app, UpdateService& service) {
  registry.add("plugin:updater|check", [&app, &service](const ServiceCall& call) {
    app.spawn([&service, answer = call.answer] {
      auto found = service.check();
      if (!found) {
        answer(fail(found.error()));
      } else {
        // The outer result tells whether the check worked, the inner optional whether there is an
        // update, so "nothing newer" reaches the page as null and not as an error.
        answer(*found ? (*found)->to_json() : nlohmann::json());
      }
    });
  });

  registry.add("plugin:updater|download_and_install", [&app, &service](const ServiceCall& call) {
    auto rid = whole_number(call, "download_and_install", "rid");
    if (!rid) return call.answer(fail(rid.error()));
    auto channel = whole_number(call, "download_and_install", "channel");
    if (!channel) return call.answer(fail(channel.error()));
    // Takes copies of everything it needs from `call`, which is only a reference and may be gone
    // when the pool runs this. `app` and `service` stay references.
    app.spawn([&app, &service, answer = call.answer, caller = call.caller, rid = *rid, channel = *channel] {
      // Events go to the calling window only; a window that closed meanwhile simply misses them.
      auto events = [&app, &caller, channel](const nlohmann::json& event) {
        if (auto script = gtk::channel_script(static_cast<double>(channel), event)) {
          (void)app.shell().eval(caller, *script);
        }
      };
      // Blocks until the installation has ended, so `events` can refer to this lambda's own
      // `caller`.
      auto installed = service.download_and_install(rid, events);
      if (installed) {
        app.log().out("✅ Update installed");
        answer(nlohmann::json());
      } else {
        app.log().out("❌ " + installed.error());
        answer(fail(installed.error()));
      }
    });
  });

  registry.add("plugin:process|restart", [&app](const ServiceCall& call) {
    app.log().out("🔄 Relaunching application");
    auto relaunched = relaunch(app.process(), original_arguments());
    // Reached only when the new process could not be started (or a test's process did not end).
    if (!relaunched) call.answer(fail(relaunched.error()));
  });
}

}  // namespace tessil::update
