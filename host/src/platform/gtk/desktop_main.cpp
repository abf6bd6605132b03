#include "platform/gtk/desktop_main.hpp"

#include <webkit2/webkit2.h>

#include "config/services/app_services.hpp"
#include "config/services/clipboard_services.hpp"
#include "config/services/shell_services.hpp"
#include "lib/app/command_bodies.hpp"
#include "lib/app/run.hpp"
#include "lib/data_dirs.hpp"
#include "lib/lifecycle/second_instance.hpp"
#include "lib/lifecycle/setup.hpp"
#include "lib/platform/openable_address.hpp"
#include "lib/platform/startup_trace.hpp"
#include "lib/platform/std_log_sink.hpp"
#include "lib/platform/system_time.hpp"
#include "lib/shortcuts/press.hpp"
#include "lib/windows/window_manager.hpp"
#include "lib/windows/window_spec.hpp"
#include "platform/gtk/app_builder.hpp"
#include "platform/gtk/browser_opener.hpp"
#include "platform/gtk/clipboard_text.hpp"
#include "platform/gtk/linux_services/autostart_xdg.hpp"
#include "platform/gtk/linux_services/process_posix.hpp"
#include "platform/gtk/linux_services/single_instance_socket.hpp"
#include "platform/gtk/page/page_object.hpp"
#include "platform/gtk/update/update_commands.hpp"
#include "platform/gtk/x11_hot_keys.hpp"

namespace tessil::gtk {

namespace {

// The shell layer's own version, which the pages may ask for.
std::string web_view_version() {
  return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
         std::to_string(webkit_get_micro_version());
}

// The pages' service addresses of a test build, as a script that sets them before the pages'
// own scripts run; empty when none were given or the text is no JSON object.
std::string service_urls_script(const std::optional<std::string>& urls, LogSink& log) {
  if (!urls) return {};
  nlohmann::json value = nlohmann::json::parse(*urls, nullptr, false);
  if (!value.is_object()) {
    log.out("❌ DEBUG: The test service addresses are not a JSON object; the pages use their built-in ones");
    return {};
  }
  return page_data_script("__TESSIL_SERVICE_URLS__", value);
}

}  // namespace

int run_desktop(const AppContext& context, const DesktopOptions& options) {
  StdLogSink log;
  if (options.trace_startup) StartupTrace::write_to(&log);
  StartupTrace::mark("desktop program entered");
  XdgDataDirs dirs;
  SystemClock clock;
  DetachedThreadLauncher threads;
  PosixProcess process;
  UnixSocketSingleInstance single_instance(log);
  XdgAutostart autostart(dirs, process);
  // Every address a page wants opened outside passes the same check, whoever opens it.
  DefaultBrowserOpener browser;
  CheckedUrlOpener url_opener(options.url_opener != nullptr ? *options.url_opener : browser);
  GtkClipboardText clipboard;
  DesktopShell shell({gtk::table_asset_source(context.assets), dirs, log, &url_opener,
                      service_urls_script(options.service_urls, log)});
  X11HotKeys hot_keys([&shell](const std::function<void()>& body) { return shell.run_on_main(body); }, log);
  AppBuilder builder(shell, hot_keys, single_instance, autostart);
  Platform platform{shell, builder, hot_keys, autostart, single_instance, process, clock, threads, log, dirs};
  platform.url_opener = &url_opener;
  platform.clipboard = &clipboard;
  // Service commands pass the permission check before they reach their handler.
  ServiceRegistry services(context.permissions);
  add_app_services(services, context.config, web_view_version());
  add_clipboard_services(services, clipboard);
  add_shell_services(services, url_opener);
  // The page loaders name their window through the window service.
  services.add("plugin:window|set_title", [&shell](const ServiceCall& call) {
    const auto* value = call.args.value.is_object() ? &call.args.value : nullptr;
    auto title = value != nullptr ? value->find("value") : nlohmann::json::const_iterator{};
    if (value == nullptr || title == value->end() || !title->is_string()) {
      call.answer(fail("invalid args `value` for command `set_title`: expected a string"));
      return;
    }
    auto set = shell.set_title(call.caller, title->get<std::string>());
    if (set) {
      call.answer(nlohmann::json());
    } else {
      call.answer(fail(set.error()));
    }
  });
  // The updater outlives the pool that runs its downloads (declared before the app).
  const UpdaterSettings updater = updater_settings(context.config);
  update::UpdateService updates({
      .endpoint = options.update_endpoint.value_or(updater.endpoints.empty() ? "" : updater.endpoints.front()),
      .pubkey = options.update_pubkey.value_or(updater.pubkey),
      .running = update::parse_version(context.config.version).value(),
      .target = [&process] { return process.current_exe(); },
  });
  App app(platform);  // after the shell: its pool is joined before the shell goes
  update::add_update_services(services, app, updates);
  app.bridge().set_plugin_router(services.router());
  install_command_bodies(app.dispatcher());
  // A page's request for a dashboard window, on the main thread. The label is taken here, so
  // two quick requests never share one; the window is made on the pool, as `manage_window`
  // waits and asks the main loop for its work.
  shell.set_app_route_window_handler([&app, &shell, next = 1u](const std::string& route) mutable {
    std::string label;
    do {
      label = window_label::dashboard(next++);
    } while (shell.find(label));
    app.spawn([&app, spec = dashboard_window_spec(label, route)] { manage_window(app, spec); });
  });
  std::shared_ptr<void> attached = options.before_run ? options.before_run(shell, app) : nullptr;
  const RunConfig windows = run_config(context.config);
  LifecycleHooks hooks;
  hooks.on_second_instance = [](App& running, std::vector<std::string> args, std::string cwd) {
    on_second_instance(running, args, cwd);
  };
  hooks.setup_app = setup_app;
  hooks.on_global_shortcut = on_global_shortcut;
  StartupTrace::mark("platform and services made");
  int code = run(app, windows, hooks);
  shell.set_app_route_window_handler(nullptr);
  StartupTrace::write_to(nullptr);  // the log goes with this frame
  attached.reset();
  return code;
}

}  // namespace tessil::gtk
