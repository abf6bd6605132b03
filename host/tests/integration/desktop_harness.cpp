/*
 * Runs desktop binaries as child processes on a private X display and talks to them over a Unix
 * socket. A DesktopProcess builds its folders and environment, spawns the binary with its output
 * going to log files, and then connects to driver.sock in its runtime folder. From then on eval,
 * windows and window go through value, and value through request: one JSON line out, one line with
 * the same id back. X windows are inspected with command-line tools run on a display that all runs
 * share. wait_until is the polling loop behind the connection, the exit check and the window
 * manager's start.
 */
#include "integration/desktop_harness.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tessil::integration {

namespace {

using namespace std::chrono_literals;

// Entries of `extra` replace inherited ones of the same name, while `drop` removes inherited ones
// only. A name in both is therefore still set: TESSIL_TEST_DRIVER_SOCKET is dropped on each start,
// yet reaches the child when the driver is wanted.
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& extra,
                                            const std::vector<std::string>& drop = {}) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text(*entry);
    std::string name = text.substr(0, text.find('='));
    if (extra.contains(name) || std::find(drop.begin(), drop.end(), name) != drop.end()) continue;
    env.push_back(text);
  }
  for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
  return env;
}

}  // namespace

// Starts `argv`; its standard output and error go to the given descriptors (or stay).
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out_fd,
            int err_fd, std::vector<std::pair<int, int>> dups) {
  // posix_spawn wants mutable, null-terminated arrays of char pointers. The pointers lead into
  // these copies, so the copies must be complete before data() is taken and stay unchanged until
  // the child has started.
  std::vector<std::string> args = argv, envs = env;
  std::vector<char*> c_args, c_env;
  for (auto& a : args) c_args.push_back(a.data());
  c_args.push_back(nullptr);
  for (auto& e : envs) c_env.push_back(e.data());
  c_env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves its target open across exec, so descriptors opened with O_CLOEXEC reach the child
  // as 1 and 2 only. A value of -1 keeps this process's own stream.
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  if (err_fd >= 0) posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  for (auto [from, to] : dups) posix_spawn_file_actions_adddup2(&actions, from, to);
  pid_t pid = -1;
  // The error comes back as the return value, not in errno. A name without a slash, such as
  // "Xvfb", is looked up in PATH.
  int error = posix_spawnp(&pid, c_args[0], &actions, nullptr, c_args.data(), c_env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  return pid;
}

namespace {

// Asks with SIGTERM, polls 50 times 20 ms apart (about one second), then kills and reaps. The
// child must not have been reaped before, as its number could by then belong to another process.
void stop(pid_t pid) {
  // kill() with 0 or a negative number addresses whole groups of processes, and -1 is what the pid
  // fields hold before a start.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(20ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// A file that cannot be opened reads as an empty string. For a running program this is what it has
// written so far.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Captures standard output only; standard error stays with the test program. The write end of the
// pipe is closed here right after the start, otherwise the read loop would never see the end of
// the output.
Captured run_program(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = spawn(argv, merged_environment(env), pipe_fds[1]);
  ::close(pipe_fds[1]);
  Captured captured;
  char buffer[4096];
  // Reading to the end comes before waitpid: a program that fills the pipe would block on its
  // write and never exit.
  for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof(buffer))) > 0;) captured.out.append(buffer, got);
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal gives -1 here, while wait_exit reports 128 plus the signal.
  captured.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return captured;
}

// The display starts on the first call and stops when the test program exits, so tests that need
// no display don't pay for it.
VirtualDisplay& VirtualDisplay::shared() {
  static VirtualDisplay display;
  return display;
}

// The servers start in order: openbox needs the display name, which is known only once Xvfb has
// written its number to descriptor 3.
VirtualDisplay::VirtualDisplay() {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // -displayfd picks a free display and writes its number, so runs never collide.
  xvfb_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                merged_environment({}), -1, -1, {{pipe_fds[1], 3}});
  ::close(pipe_fds[1]);
  // The blocking read doubles as the wait for Xvfb: "99\n" gives ":99". If Xvfb exits first, the
  // pipe ends without a digit and the number stays empty.
  std::string number;
  char c;
  while (::read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(pipe_fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
  int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  openbox_ = spawn({"openbox"}, merged_environment({{"DISPLAY", name_}}), null_fd, null_fd);
  ::close(null_fd);
  // wmctrl -m fails until a window manager answers, so its exit code tells when openbox manages
  // the display.
  bool managed = DesktopProcess::wait_until([&] { return x_tool({"wmctrl", "-m"}).exit_code == 0; }, 10s);
  if (!managed) throw std::runtime_error("openbox did not start on " + name_);
}

VirtualDisplay::~VirtualDisplay() {
  // openbox is a client of Xvfb, so it goes first, while its server still runs.
  stop(openbox_);
  stop(xvfb_);
}

Captured VirtualDisplay::x_tool(const std::vector<std::string>& argv) const {
  return run_program(argv, {{"DISPLAY", name_}});
}

// Sends the WM_DELETE_WINDOW message, which leaves the client to run its own close handling. It
// returns without waiting for the window to go, so callers poll for the result.
void VirtualDisplay::request_close(unsigned long window_id) const {
  Display* display = XOpenDisplay(name_.c_str());
  if (display == nullptr) throw std::runtime_error("cannot open " + name_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_id;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // With format 32 Xlib takes the payload from data.l as longs, even where a long has 64 bits.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window_id, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
}

std::filesystem::path make_run_folders() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessil-desktop-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so `pattern` holds the real path
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  std::filesystem::path folders = pattern;
  for (const char* sub : {"home", "data", "config", "cache", "runtime"}) std::filesystem::create_directories(folders / sub);
  ::chmod((folders / "runtime").c_str(), 0700);
  return folders;
}

// Given folders belong to the caller and outlive this object; a set made here is removed with it.
// The order of the assignments below decides who wins: options_.env overrides the defaults, but
// the driver socket and DISPLAY are set after it.
DesktopProcess::DesktopProcess(Options options) : options_(std::move(options)) {
  owns_folders_ = options_.folders.empty();
  folders_ = owns_folders_ ? make_run_folders() : options_.folders;
  std::map<std::string, std::string> env{
      {"HOME", (folders_ / "home").string()},
      {"XDG_DATA_HOME", (folders_ / "data").string()},
      {"XDG_CONFIG_HOME", (folders_ / "config").string()},
      {"XDG_CACHE_HOME", (folders_ / "cache").string()},
      {"XDG_RUNTIME_DIR", (folders_ / "runtime").string()},
      // Xvfb has no GPU buffers to share; without this WebKit can paint nothing.
      {"WEBKIT_DISABLE_DMABUF_RENDERER", "1"},
  };
  for (const auto& [name, value] : options_.env) env[name] = value;
  // Without WAYLAND_DISPLAY the program cannot land on the desktop session of whoever runs the
  // tests.
  std::vector<std::string> drop{"WAYLAND_DISPLAY", "TESSIL_TEST_DRIVER_SOCKET"};
  if (options_.driver) env["TESSIL_TEST_DRIVER_SOCKET"] = (folders_ / "runtime" / "driver.sock").string();
  if (options_.with_display) {
    env["DISPLAY"] = VirtualDisplay::shared().name();
  } else {
    drop.push_back("DISPLAY");
  }
  // Reused folders can still hold the last run's socket file, and bind refuses a path that exists.
  // Without the driver the file may belong to a running copy, so it is left alone.
  if (options_.driver) std::filesystem::remove(folders_ / "runtime" / "driver.sock");
  int out_fd = ::open((folders_ / "out.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int err_fd = ::open((folders_ / "err.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_ = spawn({options_.binary.string()}, merged_environment(env, drop), out_fd, err_fd);
  ::close(out_fd);
  ::close(err_fd);
  // A run without a display gets no connection, even with `driver` set; only its exit code and
  // output can be used.
  if (options_.with_display && options_.driver) connect();
}

DesktopProcess::~DesktopProcess() {
  if (socket_ >= 0) ::close(socket_);
  // A known exit code means the process was already reaped, so its number must not be signalled
  // again.
  if (!exit_code_) stop(pid_);
  if (owns_folders_) {
    std::error_code ignored;
    std::filesystem::remove_all(folders_, ignored);
  }
}

void DesktopProcess::reconnect() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  // Half a line from the old connection would otherwise be glued to the first answer of the new
  // one. The exit check is off because the first process is expected to have ended.
  pending_.clear();
  connect(/*watch_exit=*/false);
}

void DesktopProcess::connect(bool watch_exit) {
  auto path = folders_ / "runtime" / "driver.sock";
  bool connected = wait_until([&] {
    // Reports an early end at once, with the program's error output, instead of polling for the
    // full 20 seconds. The exception passes straight through wait_until.
    if (watch_exit && wait_exit(0ms)) throw std::runtime_error("the program ended early:\n" + err());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
      socket_ = fd;
      return true;
    }
    ::close(fd);
    return false;
  });
  if (!connected) throw std::runtime_error("the test driver socket never opened");
}

// Blocks until the answer with this request's id arrives; there is no timeout.
json DesktopProcess::request(json request) {
  long id = next_id_++;
  request["id"] = id;
  std::string line = request.dump() + "\n";
  // MSG_NOSIGNAL turns a closed connection into an error return; a SIGPIPE would end the whole
  // test program.
  if (::send(socket_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
    throw std::runtime_error("the driver socket closed");
  }
  for (;;) {
    // Uses up the complete lines first and keeps a partial one for the next recv. Waiting for id 5
    // with `{"id":4}\n{"id":5` buffered, it discards the first answer and reads on. An answer
    // without an id counts as -1, which no request has.
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      json answer = json::parse(pending_.substr(0, end));
      pending_.erase(0, end + 1);
      if (answer.value("id", -1L) == id) return answer;
    }
    char buffer[65536];
    ssize_t got = ::recv(socket_, buffer, sizeof(buffer), 0);
    if (got <= 0) throw std::runtime_error("the driver socket closed");
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

json DesktopProcess::value(json request_body) {
  json answer = request(std::move(request_body));
  // An answer without "ok" counts as a failure; a success without "value" gives null.
  if (!answer.value("ok", false)) throw std::runtime_error("driver request failed: " + answer.dump());
  return answer.value("value", json());
}

json DesktopProcess::eval(const std::string& window, const std::string& body, const std::string& world) {
  return value({{"op", "eval"}, {"window", window}, {"script", body}, {"world", world}});
}

json DesktopProcess::windows() { return value({{"op", "windows"}}); }

std::optional<json> DesktopProcess::window(const std::string& label) {
  for (const auto& entry : windows()) {
    if (entry["label"] == label) return entry;
  }
  return std::nullopt;
}

bool DesktopProcess::wait_until(const std::function<bool()>& check, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The check runs before the deadline is looked at, so a timeout of 0 ms still checks once.
    if (check()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

std::optional<int> DesktopProcess::wait_exit(std::chrono::milliseconds timeout) {
  // waitpid reports an ended child only once, so the code is kept and later calls return it.
  if (exit_code_) return exit_code_;
  wait_until([&] {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // Signal 11, for example, gives 139, as a shell would report it.
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    return false;
  }, timeout);
  return exit_code_;
}

std::string DesktopProcess::out() const { return read_file(folders_ / "out.log"); }
std::string DesktopProcess::err() const { return read_file(folders_ / "err.log"); }

std::vector<std::string> DesktopProcess::err_lines() const {
  std::vector<std::string> lines;
  std::istringstream in(err());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<unsigned long> DesktopProcess::x_windows(const std::string& title, bool only_visible) const {
  // --all makes xdotool require both the process and the name. The title goes in as a regular
  // expression, anchored so that "Map" does not match a longer title.
  std::vector<std::string> search{"xdotool", "search", "--all", "--pid", std::to_string(pid_), "--name", "^" + title + "$"};
  // Position 3 is right after "--all", ahead of "--pid" and its value.
  if (only_visible) search.insert(search.begin() + 3, "--onlyvisible");
  std::vector<unsigned long> ids;
  // A window that goes away while xdotool walks the tree (the splash closing, say) makes it
  // stop with an X error and list nothing, so an empty answer is asked again a few times.
  for (int attempt = 0; attempt < 3 && ids.empty(); ++attempt) {
    auto found = VirtualDisplay::shared().x_tool(search);
    std::istringstream in(found.out);
    // GDK's hidden client-leader window carries the name too; only real toplevels have a type.
    for (unsigned long id; in >> id;) {
      auto type = VirtualDisplay::shared().x_tool({"xprop", "-id", std::to_string(id), "_NET_WM_WINDOW_TYPE"});
      if (type.out.find("_NET_WM_WINDOW_TYPE_NORMAL") != std::string::npos) ids.push_back(id);
    }
  }
  return ids;
}

}  // namespace tessil::integration
