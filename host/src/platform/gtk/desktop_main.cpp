#include "platform/gtk/desktop_main.hpp"

#include "lib/app/run.hpp"
#include "lib/data_dirs.hpp"
#include "lib/platform/std_log_sink.hpp"
#include "lib/shortcuts/press.hpp"
#include "platform/gtk/app_builder.hpp"
#include "platform/gtk/system_services.hpp"

namespace tessil::gtk {

namespace {

RunConfig startup_windows() {
  WindowOptions splash;
  splash.width = 800;
  splash.height = 600;
  splash.centered = true;
  splash.maximized = true;
  splash.resizable = false;
  splash.visible = true;
  WindowOptions main = splash;
  main.resizable = true;
  main.visible = false;
  return RunConfig{{{"splashscreen", "splash.html", "Tessil", splash}, {"main", "index.html", "Tessil", main}}};
}

}  // namespace

int run_desktop(const DesktopOptions& options) {
  StdLogSink log;
  XdgDataDirs dirs;
  SystemClock clock;
  DetachedThreads threads;
  SystemProcess process;
  MissingServices missing;
  DesktopShell shell({options.assets, dirs, log, options.url_opener});
  AppBuilder builder(shell, missing, missing);
  Platform platform{shell, builder, missing, missing, missing, process, clock, threads, log, dirs};
  platform.url_opener = options.url_opener;
  App app(platform);  // after the shell: its pool is joined before the shell goes
  std::shared_ptr<void> attached = options.before_run ? options.before_run(shell, app) : nullptr;
  LifecycleHooks hooks;
  hooks.on_global_shortcut = on_global_shortcut;
  int code = run(app, startup_windows(), hooks);
  attached.reset();
  return code;
}

}  // namespace tessil::gtk
