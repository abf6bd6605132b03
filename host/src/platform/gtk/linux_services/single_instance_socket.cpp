/*
 * Lets one process per user folder be primary, decided by a file lock, and passes later starts to
 * it over a Unix socket. A process that fails to get the lock sends its arguments and working
 * folder as JSON, closes its sending side and waits briefly for one acknowledging byte. The
 * primary accepts and reads on a GLib main context, where each connection ends in finish or drop,
 * and both free it through close_connection. The lock must be held before the socket path is
 * touched and until after it is removed.
 */
#include "platform/gtk/linux_services/single_instance_socket.hpp"

#include <fcntl.h>
#include <glib-unix.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>

#include "lib/json/bounded_parser.hpp"
#include "platform/gtk/linux_services/private_folder.hpp"
#include "platform/gtk/linux_services/restart_handover.hpp"
#include "storage/manager/storage_error.hpp"

namespace tessil::gtk {

namespace {

using Clock = std::chrono::steady_clock;

// Limits the extra lock attempts in acquire, which happen only after a restart hand-over.
constexpr std::chrono::milliseconds kLockSettleTime{1000};

// The length is kept beside the address because bind and connect need the size actually used, not
// the size of the whole structure.
struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

Result<SocketAddress> socket_address(const std::filesystem::path& path) {
  SocketAddress result;
  result.address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // Equal length is refused too, since the terminating zero needs a byte: with a 108-byte sun_path
  // the longest path is 107 bytes.
  if (text.size() >= sizeof result.address.sun_path) return fail("the socket path " + text + " is too long");
  text.copy(result.address.sun_path, text.size());
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + text.size() + 1);
  return result;
}

// This copy's own arguments, without the program name; read, sent and then ignored.
std::vector<std::string> own_arguments() {
  // The kernel separates the arguments with zero bytes, hence the binary mode and the '\0'
  // delimiter; an argument containing a line break stays whole.
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(file, arg, '\0')) args.push_back(arg);
  if (!args.empty()) args.erase(args.begin());
  return args;
}

std::string second_start_message() {
  std::error_code error;
  auto cwd = std::filesystem::current_path(error);
  nlohmann::json message = {{"args", own_arguments()}, {"cwd", error ? std::string() : cwd.string()}};
  // Arguments and paths may hold bytes that are not UTF-8; the replace handler substitutes them,
  // where the default handler would throw.
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Never returns a negative number, because poll would take that as waiting without limit. Less
// than one millisecond left counts as 0.
int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// Owned by connections_, while both GLib sources hold a raw pointer to it. The sources must
// therefore be destroyed before the object is.
struct UnixSocketSingleInstance::Connection {
  UnixSocketSingleInstance* owner;
  UniqueFd fd;
  std::string data;
  GSource* watch = nullptr;
  GSource* timer = nullptr;
};

UnixSocketSingleInstance::UnixSocketSingleInstance(LogSink& log, EnvLookup env, Options options)
    : log_(log), env_(std::move(env)), options_(options) {}

UnixSocketSingleInstance::~UnixSocketSingleInstance() { release(); }

// Waits for an old process first, then tries the lock. Secondary is returned even when the running
// copy could not be notified; an error means that the role could not be settled or the primary
// could not listen.
Result<SingleInstance::Role> UnixSocketSingleInstance::acquire(SecondStart on_second_start) {
  const bool after_restart = await_restart_handover();
  auto folder = private_runtime_folder(env_);
  if (!folder) return fail(folder.error());
  const auto lock_path = *folder / "instance.lock";
  const auto socket_path = *folder / "instance.sock";

  // The lock belongs to this open file description, so the descriptor must stay open for as long
  // as the role is held. The file itself is never deleted, so every copy locks the same one.
  UniqueFd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock) return fail("cannot open " + lock_path.string() + ": " + describe_errno(errno));
  int locked = ::flock(lock.get(), LOCK_EX | LOCK_NB);
  // The kernel releases an ended process's lock a moment after its pipe reports the end.
  const auto settle = Clock::now() + kLockSettleTime;
  // An ordinary second start skips this loop and becomes secondary at once.
  while (locked != 0 && errno == EWOULDBLOCK && after_restart && Clock::now() < settle) {
    ::poll(nullptr, 0, 5);
    locked = ::flock(lock.get(), LOCK_EX | LOCK_NB);
  }
  if (locked != 0) {
    if (errno != EWOULDBLOCK) return fail("cannot lock " + lock_path.string() + ": " + describe_errno(errno));
    notify_running_copy(socket_path);
    return Role::Secondary;
  }
  lock_ = std::move(lock);
  // Stored before listening begins, so the callback is in place when the first message is handled.
  on_second_start_ = std::move(on_second_start);
  if (auto listening = listen_on(socket_path); !listening) {
    release();
    return fail(listening.error());
  }
  return Role::Primary;
}

// Best effort: every failure returns silently, and connecting, sending and waiting for the
// acknowledgement share a single deadline.
void UnixSocketSingleInstance::notify_running_copy(const std::filesystem::path& socket_path) {
  auto address = socket_address(socket_path);
  if (!address) return;
  const std::string message = second_start_message();
  const auto deadline = Clock::now() + options_.ack_timeout;
  // The running copy may hold the lock but not listen yet; try again until the deadline.
  UniqueFd fd;
  for (;;) {
    // Each attempt uses a fresh socket; reset closes the one whose connect failed.
    fd.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address->address), address->length) == 0) break;
    if (remaining_ms(deadline) == 0) return;
    ::poll(nullptr, 0, 10);
  }
  std::string_view rest = message;
  while (!rest.empty()) {
    pollfd writable{fd.get(), POLLOUT, 0};
    if (::poll(&writable, 1, remaining_ms(deadline)) <= 0) return;
    // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
    // process. A partial send is normal, so only the bytes taken are removed from `rest`.
    const ssize_t sent = ::send(fd.get(), rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    rest.remove_prefix(static_cast<std::size_t>(sent));
  }
  ::shutdown(fd.get(), SHUT_WR);
  // The sending side is closed by now, which is how the receiver recognises the end of the
  // message. The byte's value is not examined.
  pollfd readable{fd.get(), POLLIN, 0};
  if (::poll(&readable, 1, remaining_ms(deadline)) > 0) {
    char ack = 0;
    (void)::recv(fd.get(), &ack, 1, MSG_DONTWAIT);
  }
}

// Members are set only after bind and listen succeed; on an earlier failure the local descriptor
// closes itself and release() finds no listener to undo.
Status UnixSocketSingleInstance::listen_on(const std::filesystem::path& socket_path) {
  auto address = socket_address(socket_path);
  if (!address) return fail(address.error());
  // We hold the lock, so a socket file left here belongs to a copy that has died.
  ::unlink(socket_path.c_str());
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) return fail("cannot create the instance socket: " + describe_errno(errno));
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address->address), address->length) != 0 ||
      ::listen(fd.get(), 16) != 0) {
    return fail("cannot listen on " + socket_path.string() + ": " + describe_errno(errno));
  }
  listener_ = std::move(fd);
  socket_path_ = socket_path;
  // The attached context holds its own reference; the one kept here is dropped in release().
  listener_source_ = g_unix_fd_source_new(listener_.get(), G_IO_IN);
  g_source_set_callback(listener_source_, G_SOURCE_FUNC(on_listener_ready), this, nullptr);
  g_source_attach(listener_source_, options_.context);
  return {};
}

gboolean UnixSocketSingleInstance::on_listener_ready(gint, GIOCondition, gpointer self) {
  static_cast<UnixSocketSingleInstance*>(self)->accept_clients();
  return G_SOURCE_CONTINUE;
}

// Takes every waiting client in one go. This relies on the listener being non-blocking, as accept4
// would otherwise stall the main context once the queue is empty.
void UnixSocketSingleInstance::accept_clients() {
  for (;;) {
    UniqueFd client(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!client) return;  // EAGAIN: nobody else is waiting
    ucred peer{};
    socklen_t length = sizeof peer;
    // The kernel supplies the peer's user id, so it does not depend on anything in the message. On
    // `continue` the UniqueFd closes the client.
    if (::getsockopt(client.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
      log_.out("⚠️ Ignored a second start: the sender runs as another user");
      continue;
    }
    auto connection = std::make_unique<Connection>(Connection{this, std::move(client), {}, nullptr, nullptr});
    Connection* raw = connection.get();
    // Hang-up is watched as well as input, so a sender that disappears leads to a read and the
    // connection gets cleaned up.
    raw->watch = g_unix_fd_source_new(raw->fd.get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    g_source_set_callback(raw->watch, G_SOURCE_FUNC(on_connection_ready), raw, nullptr);
    g_source_attach(raw->watch, options_.context);
    // The timer runs from acceptance and is not restarted by arriving data, so a slow sender
    // cannot extend it.
    raw->timer = g_timeout_source_new(static_cast<guint>(options_.read_timeout.count()));
    g_source_set_callback(raw->timer, on_connection_timeout, raw, nullptr);
    g_source_attach(raw->timer, options_.context);
    connections_.push_back(std::move(connection));
  }
}

gboolean UnixSocketSingleInstance::on_connection_ready(gint, GIOCondition, gpointer data) {
  auto* connection = static_cast<Connection*>(data);
  connection->owner->read_from(*connection);
  return G_SOURCE_CONTINUE;  // a finished connection has destroyed its own source
}

gboolean UnixSocketSingleInstance::on_connection_timeout(gpointer data) {
  auto* connection = static_cast<Connection*>(data);
  // drop destroys the connection and this timer source, so `connection` must not be used
  // afterwards.
  connection->owner->drop(*connection, "no complete message arrived in time");
  return G_SOURCE_REMOVE;
}

// Reads until the socket is empty, has ended or fails. EAGAIN keeps the partial data for the next
// callback; after finish or drop the reference is dangling, hence the immediate returns.
void UnixSocketSingleInstance::read_from(Connection& connection) {
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::recv(connection.fd.get(), buffer, sizeof buffer, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) return;
      drop(connection, "the connection failed: " + describe_errno(errno));
      return;
    }
    if (got == 0) {
      finish(connection);
      return;
    }
    connection.data.append(buffer, static_cast<std::size_t>(got));
    // Checked after each append, so the stored data exceeds the limit by at most one 16 KiB
    // buffer.
    if (connection.data.size() > kMaxMessageBytes) {
      drop(connection, "the message is larger than 64 KiB");
      return;
    }
  }
}

// Runs only once the sender has closed its side. The whole message is validated before the
// acknowledgement, so a rejected one gets no byte and never reaches the callback.
void UnixSocketSingleInstance::finish(Connection& connection) {
  auto message = parse_bounded_json(connection.data);
  if (!message) return drop(connection, "the message is not valid JSON: " + message.error());
  if (!message->is_object()) return drop(connection, "the message is not a JSON object");
  auto args = message->find("args");
  if (args == message->end() || !args->is_array()) return drop(connection, "`args` is not a list of texts");
  std::vector<std::string> arguments;
  for (const auto& arg : *args) {
    if (!arg.is_string()) return drop(connection, "`args` is not a list of texts");
    arguments.push_back(arg.get<std::string>());
  }
  auto cwd = message->find("cwd");
  if (cwd == message->end() || !cwd->is_string()) return drop(connection, "`cwd` is not a text");
  std::string folder = cwd->get<std::string>();

  const char ack = 1;
  (void)::send(connection.fd.get(), &ack, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  // The connection is freed before the callback runs; the arguments and folder are locals by then
  // and do not depend on it.
  close_connection(connection);
  if (on_second_start_) on_second_start_(std::move(arguments), std::move(folder));
}

void UnixSocketSingleInstance::drop(Connection& connection, const std::string& reason) {
  log_.out("⚠️ Ignored a second start: " + reason);
  close_connection(connection);
}

// Destroying a source stops its callbacks, and the unref gives up our own reference. Removing the
// list entry then deletes the connection and closes its descriptor.
void UnixSocketSingleInstance::close_connection(Connection& connection) {
  for (GSource* source : {connection.watch, connection.timer}) {
    if (source == nullptr) continue;
    g_source_destroy(source);
    g_source_unref(source);
  }
  connections_.remove_if([&](const auto& entry) { return entry.get() == &connection; });
}

// Can be called repeatedly and after a partly failed acquire, since each step checks or tolerates
// an empty member. Connections go first, so their callbacks cannot reach this object after its
// destruction.
void UnixSocketSingleInstance::release() {
  while (!connections_.empty()) close_connection(*connections_.front());
  if (listener_source_ != nullptr) {
    g_source_destroy(listener_source_);
    g_source_unref(listener_source_);
    listener_source_ = nullptr;
  }
  if (listener_) {
    ::unlink(socket_path_.c_str());  // before the lock goes, so no later copy loses its socket
    listener_.reset();
  }
  lock_.reset();
}

}  // namespace tessil::gtk
