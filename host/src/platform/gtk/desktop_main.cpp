#include "platform/gtk/desktop_main.hpp"

#include <webkit2/webkit2.h>

#include "config/services/app_services.hpp"
#include "lib/app/command_bodies.hpp"
#include "lib/app/run.hpp"
#include "lib/data_dirs.hpp"
#include "lib/platform/std_log_sink.hpp"
#include "lib/platform/system_time.hpp"
#include "lib/shortcuts/press.hpp"
#include "platform/gtk/app_builder.hpp"
#include "platform/gtk/system_services.hpp"

namespace tessil::gtk {

namespace {

// The shell layer's own version, which the pages may ask for.
std::string web_view_version() {
  return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
         std::to_string(webkit_get_micro_version());
}

}  // namespace

int run_desktop(const AppContext& context, const DesktopOptions& options) {
  StdLogSink log;
  XdgDataDirs dirs;
  SystemClock clock;
  DetachedThreadLauncher threads;
  SystemProcess process;
  MissingServices missing;
  DesktopShell shell({gtk::table_asset_source(context.assets), dirs, log, options.url_opener});
  AppBuilder builder(shell, missing, missing);
  Platform platform{shell, builder, missing, missing, missing, process, clock, threads, log, dirs};
  platform.url_opener = options.url_opener;
  // Service commands pass the permission check before they reach their handler.
  ServiceRegistry services(context.permissions);
  add_app_services(services, context.config, web_view_version());
  App app(platform);  // after the shell: its pool is joined before the shell goes
  app.bridge().set_plugin_router(services.router());
  install_command_bodies(app.dispatcher());
  std::shared_ptr<void> attached = options.before_run ? options.before_run(shell, app) : nullptr;
  const RunConfig windows = run_config(context.config);
  LifecycleHooks hooks;
  hooks.on_global_shortcut = on_global_shortcut;
  int code = run(app, windows, hooks);
  attached.reset();
  return code;
}

}  // namespace tessil::gtk
