#pragma once

#include <future>
#include <nlohmann/json.hpp>
#include <string>

#include "lib/app/app.hpp"
#include "lib/data_dirs.hpp"
#include "lib/platform/std_log_sink.hpp"
#include "lib/platform/system_time.hpp"
#include "platform/headless/capturing_log.hpp"
#include "platform/headless/fake_services.hpp"
#include "platform/headless/headless_builder.hpp"
#include "platform/headless/headless_shell.hpp"
#include "platform/headless/queued_thread_launcher.hpp"
#include "platform/headless/virtual_clock.hpp"

namespace tessil::headless {

/// What a headless host runs on. Tests keep the defaults; benchmarks that measure real time
/// take the wall clock, and real threads where follow-ups are part of what they measure.
struct HeadlessOptions {
  std::size_t pool_threads = App::kPoolThreads;
  /// The App waits and stamps on the wall clock (the shell's request log keeps `clock`).
  bool wall_clock = false;
  /// Follow-up threads start at once, each on a thread of its own, instead of being queued.
  bool detached_threads = false;
  /// Log lines are dropped instead of kept in `log`.
  bool discard_log = false;
};

/// The whole host over in-memory fakes: the real App, bridge, dispatcher and bodies, with
/// every platform service replaced. Data folders follow the environment (tests point it at a
/// temporary home). The thread that makes it counts as the main thread.
class HeadlessApp {
 public:
  HeadlessApp() : HeadlessApp(HeadlessOptions{}) {}
  explicit HeadlessApp(HeadlessOptions options);

  VirtualClock clock;
  CapturingLog log;
  HeadlessShell shell{clock};
  FakeHotKeys hot_keys;
  FakeAutostart autostart;
  FakeSingleInstance single_instance;
  FakeProcess process;
  QueuedThreadLauncher threads{clock};
  XdgDataDirs dirs;
  HeadlessBuilder builder{shell, hot_keys, autostart, single_instance};
  SystemClock wall_clock;
  DetachedThreadLauncher detached_threads;
  DiscardingLogSink discarded_log;
  App app;  // last: its pool is joined before the fakes go

  /// Sends a call through the bridge as a page in `window` would, and waits for its answer.
  Answer invoke(const WindowRef& window, const std::string& command,
                nlohmann::json args = nlohmann::json::object());
  Answer invoke(const WindowRef& window, const std::string& command, const ArgPayload& args);
  /// Sends a call and returns at once; the future holds the answer.
  std::future<Answer> invoke_async(const WindowRef& window, const std::string& command, const ArgPayload& args);

  /// The open window `label`; throws when there is none.
  WindowRef window(const std::string& label);
};

}  // namespace tessil::headless
