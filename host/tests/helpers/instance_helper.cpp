// A stand-in for the desktop program with the real single-instance guard, process service and
// restart, over the headless shell (one hidden `main` window). The tests start copies of it.
//
// It prints one "ready …" line once it is the running copy, then takes commands on standard
// input: "restart" invokes restart_application, "quit" ends it. Test-only settings come from the
// environment (a restarted copy inherits them): TESSIL_HELPER_LINGER_MS keeps the process alive
// that long after it has spawned its replacement; TESSIL_HELPER_NO_MAIN opens no window.
#include <dirent.h>
#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include "lib/app/app.hpp"
#include "lib/lifecycle/lifecycle_commands.hpp"
#include "lib/lifecycle/second_instance.hpp"
#include "lib/platform/std_log_sink.hpp"
#include "lib/platform/system_clock.hpp"
#include "platform/gtk/linux_services/process_posix.hpp"
#include "platform/gtk/linux_services/restart_handover.hpp"
#include "platform/gtk/linux_services/single_instance_socket.hpp"
#include "platform/headless/headless_app.hpp"

namespace {

using namespace tessil;

// The descriptors open when the process started, e.g. "0 1 2 5".
std::string open_descriptors() {
  std::string list;
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return list;
  const int own = ::dirfd(folder);
  std::vector<int> fds;
  while (dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd != own) fds.push_back(fd);
  }
  ::closedir(folder);
  std::sort(fds.begin(), fds.end());
  for (int fd : fds) {
    if (!list.empty()) list += ' ';
    list += std::to_string(fd);
  }
  return list;
}

// The real process service, held open for a while after it spawned the replacement.
class LingeringProcess : public gtk::PosixProcess {
 public:
  void exit(int code) override {
    if (const char* linger = std::getenv("TESSIL_HELPER_LINGER_MS")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(linger)));
    }
    PosixProcess::exit(code);
  }
};

std::string window_ops(headless::HeadlessShell& shell) {
  std::string text;
  for (const auto& op : shell.ops()) {
    if (op.op == "create") continue;
    if (!text.empty()) text += ',';
    text += op.op;
    text += ' ';
    text += op.label;
  }
  return text;
}

struct Helper {
  App& app;
  headless::HeadlessShell& shell;
  GMainLoop* loop;
  std::string pending;
};

gboolean on_stdin(gint fd, GIOCondition, gpointer data) {
  auto& helper = *static_cast<Helper*>(data);
  char buffer[256];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got <= 0) {
    g_main_loop_quit(helper.loop);
    return G_SOURCE_REMOVE;
  }
  helper.pending.append(buffer, static_cast<std::size_t>(got));
  for (auto end = helper.pending.find('\n'); end != std::string::npos; end = helper.pending.find('\n')) {
    const std::string command = helper.pending.substr(0, end);
    helper.pending.erase(0, end + 1);
    if (command == "quit") g_main_loop_quit(helper.loop);
    if (command == "restart") {
      helper.app.dispatcher().invoke("restart_application", ArgPayload::of_json(nlohmann::json::object()), WindowRef{},
                                     [&helper](Answer answer) { helper.app.log().out("answer: " + answer_envelope(answer)); });
    }
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char**) {
  const std::string start_fds = open_descriptors();
  const bool had_handover = std::getenv(gtk::kRestartHandoverVariable) != nullptr;
  StdLogSink log;
  const bool trace = std::getenv("TESSIL_HELPER_TRACE") != nullptr;
  if (trace) log.out("trace start pid=" + std::to_string(::getpid()) + " fds=" + start_fds);

  App* running = nullptr;
  headless::VirtualClock shell_clock;
  headless::HeadlessShell shell(shell_clock);
  gtk::UnixSocketSingleInstance guard(log);
  auto role = guard.acquire([&](std::vector<std::string> args, std::string cwd) {
    if (running == nullptr) return;
    on_second_instance(*running, args, cwd);
    log.out("ops: " + window_ops(shell));
  });
  if (trace) log.out(std::string("trace role ") + (!role ? role.error() : *role == SingleInstance::Role::Primary ? "primary" : "secondary"));
  if (!role) {
    log.err("❌ Application failed to run: " + role.error());
    return 1;
  }
  if (*role == SingleInstance::Role::Secondary) return 0;

  if (std::getenv("TESSIL_HELPER_NO_MAIN") == nullptr) (void)shell.create("main", "index.html", "Tessil", {.visible = false});
  headless::FakeHotKeys hot_keys;
  headless::FakeAutostart autostart;
  headless::FakeSingleInstance unused_guard;
  headless::HeadlessBuilder builder(shell, hot_keys, autostart, unused_guard);
  headless::QueuedThreadLauncher threads(shell_clock);
  XdgDataDirs dirs;
  SystemClock clock;
  LingeringProcess process;
  App app(Platform{shell, builder, hot_keys, autostart, unused_guard, process, clock, threads, log, dirs}, 2);
  install_lifecycle_commands(app.dispatcher());
  running = &app;

  std::error_code ignored;
  const char* mark = std::getenv("TESSIL_HELPER_MARK");
  log.out("ready pid=" + std::to_string(::getpid()) + " argc=" + std::to_string(argc) +
          " cwd=" + std::filesystem::current_path(ignored).string() + " mark=" + (mark ? mark : "") +
          " handover=" + (had_handover ? "given" : "none") +
          " handover-left=" + (std::getenv(gtk::kRestartHandoverVariable) ? "yes" : "no") + " fds=" + start_fds);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  Helper helper{app, shell, loop, {}};
  g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_stdin, &helper);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  guard.release();
  return 0;
}
