/*
 * Serves JSON requests, one per line, on a Unix socket, through which tests inspect and drive the
 * shell's windows. One thread accepts connections, and each connection gets a reader thread that
 * cuts its input into lines and handles them in turn. Window work goes to the DesktopShell and its
 * main thread, so answers to commands and scripts can come later and from another thread; the
 * request's id goes back with them for matching. One mutex guards both the connection list and the
 * writing of replies.
 */
#include "platform/gtk/driver/test_driver.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "lib/bridge/answer.hpp"
#include "lib/json/bounded_parser.hpp"

namespace tessil::gtk {

namespace {

constexpr const char* kSocketVariable = "TESSIL_TEST_DRIVER_SOCKET";

// With id 7, `{"a":1}` becomes `{"id":7,"a":1}`. The envelope needs at least one member, or the
// added comma would make invalid JSON.
std::string with_id(const nlohmann::json& id, const std::string& envelope) {
  // The envelope is an object; the id goes in front of its members.
  return "{\"id\":" + id.dump() + "," + envelope.substr(1);
}

}  // namespace

Status RecordingUrlOpener::open(const std::string& url) {
  std::lock_guard lock(mutex_);
  opened_.push_back(url);
  return {};
}

// Returns a copy, as the list may grow on another thread once the lock is released.
std::vector<std::string> RecordingUrlOpener::opened() {
  std::lock_guard lock(mutex_);
  return opened_;
}

// Null means no driver: the variable is unset or empty, or the socket could not be set up, which
// is logged.
std::unique_ptr<TestDriver> TestDriver::from_environment(DesktopShell& shell, RecordingUrlOpener& opener,
                                                         LogSink& log) {
  const char* path = std::getenv(kSocketVariable);
  if (path == nullptr || path[0] == '\0') return nullptr;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating zero needs a place too: with Linux's 108-byte sun_path, 107 characters fit and
  // 108 are refused.
  if (std::strlen(path) >= sizeof(address.sun_path)) {
    log.err("❌ Test driver socket path too long");
    return nullptr;
  }
  std::strcpy(address.sun_path, path);
  int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ::unlink(path);
  // A socket file left by an earlier run would make bind fail, hence the unlink. The mode is set
  // before listen, so no client can connect while wider permissions apply.
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::chmod(path, 0600) != 0 || ::listen(listener, 4) != 0) {
    log.err(std::string("❌ Test driver cannot listen: ") + std::strerror(errno));
    if (listener >= 0) ::close(listener);
    return nullptr;
  }
  return std::unique_ptr<TestDriver>(new TestDriver(shell, opener, listener));
}

// serve starts running during construction, so the members it uses must be declared before
// acceptor_.
TestDriver::TestDriver(DesktopShell& shell, RecordingUrlOpener& opener, int listener)
    : shell_(shell), opener_(opener), listener_(listener), acceptor_([this] { serve(); }) {}

// Run this after the event loop has stopped: a reader may be waiting in run_on_main, and the joins
// here would then wait for it.
TestDriver::~TestDriver() {
  ::shutdown(listener_, SHUT_RDWR);
  {
    std::lock_guard lock(mutex_);
    for (int connection : connections_) ::shutdown(connection, SHUT_RDWR);
  }
  // The lock is free again by now, as a reader may need it in reply to finish. Once the acceptor
  // has ended, readers_ no longer grows and can be walked without the lock.
  acceptor_.join();
  for (auto& reader : readers_) reader.join();
  for (int connection : connections_) ::close(connection);
  ::close(listener_);
}

void TestDriver::serve() {
  for (;;) {
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    std::lock_guard lock(mutex_);
    // Stays open until the destructor even if the client leaves, so a late answer cannot reach a
    // newer connection that was given the same descriptor number.
    connections_.push_back(connection);
    readers_.emplace_back([this, connection] {
      std::string pending;
      char buffer[65536];
      for (;;) {
        ssize_t got = ::read(connection, buffer, sizeof(buffer));
        if (got <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(got));
        // One read may bring several lines or part of one; an unfinished line stays in `pending`
        // for the next read.
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
          std::string line = pending.substr(0, end);
          pending.erase(0, end + 1);
          handle(connection, line);
        }
      }
    });
  }
}

// The lock covers the whole line, so answers from different threads do not mix. send may take only
// part of the text, hence the loop; MSG_NOSIGNAL keeps a departed client from ending the process
// with SIGPIPE.
void TestDriver::reply(int connection, const std::string& line) {
  std::lock_guard lock(mutex_);
  std::string text = line + "\n";
  std::size_t sent = 0;
  while (sent < text.size()) {
    ssize_t wrote = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return;
    sent += static_cast<std::size_t>(wrote);
  }
}

// A request such as `{"op":5}` makes value() throw; uncaught, that would leave the reader thread
// and terminate the program.
void TestDriver::handle(int connection, const std::string& line) {
  try {
    handle_request(connection, line);
  } catch (const std::exception& error) {  // a field of the wrong type
    reply(connection, with_id(nullptr, answer_envelope(fail(std::string("bad request: ") + error.what()))));
  }
}

void TestDriver::handle_request(int connection, const std::string& line) {
  auto parsed = parse_bounded_json(line);
  if (!parsed || !parsed->is_object()) {
    reply(connection, with_id(nullptr, answer_envelope(fail("unreadable request"))));
    return;
  }
  const nlohmann::json& request = *parsed;
  nlohmann::json id = request.value("id", nlohmann::json());
  std::string op = request.value("op", "");
  // Holds copies of the connection and id, because it may be called after handle_request has
  // returned.
  auto answer = [this, connection, id](const Answer& result) { reply(connection, with_id(id, answer_envelope(result))); };

  if (op == "windows") {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& shot : shell_.snapshots()) {
      list.push_back({{"label", shot.ref.label}, {"title", shot.title}, {"url", shot.url},
                      {"visible", shot.visible}, {"minimized", shot.minimized}, {"maximized", shot.maximized},
                      {"above", shot.above}, {"focused", shot.focused}, {"resizable", shot.resizable}});
    }
    answer(list);
    return;
  }
  if (op == "opened_urls") {
    answer(nlohmann::json(opener_.opened()));
    return;
  }
  std::string label = request.value("window", "");
  auto window = shell_.find(label);
  if (!window) {
    answer(fail("no open window labelled `" + label + "`"));
    return;
  }
  if (op == "invoke") {
    // Enters at dispatch, so the token and address check of on_page_message does not apply here.
    PageCommand command{request.value("cmd", ""), ArgPayload::of_json(request.value("args", nlohmann::json::object()))};
    shell_.dispatch(*window, std::move(command), answer);
  } else if (op == "eval") {
    auto done = [answer](Result<std::string> result) {
      if (!result) {
        answer(fail(result.error()));
        return;
      }
      // Told not to throw, as this runs outside the try block in handle; text that is not JSON is
      // answered as a plain string.
      auto value = nlohmann::json::parse(*result, nullptr, false);
      answer(value.is_discarded() ? nlohmann::json(*result) : value);
    };
    shell_.evaluate_for_result(*window, request.value("script", ""), request.value("world", ""), std::move(done));
  } else if (op == "token") {
    // For tests that hand the token to a page that must not be able to use it.
    auto token = shell_.window_token(*window);
    answer(token ? Answer(nlohmann::json(*token)) : Answer(fail(token.error())));
  } else {
    answer(fail("unknown operation `" + op + "`"));
  }
}

}  // namespace tessil::gtk
