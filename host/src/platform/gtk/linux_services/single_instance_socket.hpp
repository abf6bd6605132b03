#pragma once

#include <glib.h>

#include <chrono>
#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "lib/data_dirs.hpp"
#include "lib/platform/services.hpp"
#include "platform/gtk/linux_services/unique_fd.hpp"

namespace tessil::gtk {

struct SingleInstanceOptions {
  std::chrono::milliseconds read_timeout{2000};  ///< for a client's whole message
  std::chrono::milliseconds ack_timeout{2000};   ///< how long a second copy waits
  GMainContext* context = nullptr;               ///< the default main context when null
};

/// One running copy per user: a lock file held with flock for the life of the process, and a
/// Unix socket beside it in the private runtime folder. A later copy finds the lock taken, sends
/// its arguments and working folder as {"args":[…],"cwd":"…"} to the socket, waits briefly for a
/// one-byte acknowledgement and learns that it is secondary. The running copy accepts messages
/// only from its own user, reads at most 64 KiB with a time limit, acknowledges, and then calls
/// the second-start callback on its main context. Bad messages are dropped with a warning line.
class UnixSocketSingleInstance : public SingleInstance {
 public:
  using Options = SingleInstanceOptions;
  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;

  explicit UnixSocketSingleInstance(LogSink& log, EnvLookup env = process_env(), Options options = {});
  ~UnixSocketSingleInstance() override;
  UnixSocketSingleInstance(const UnixSocketSingleInstance&) = delete;
  UnixSocketSingleInstance& operator=(const UnixSocketSingleInstance&) = delete;

  /// Waits for a restart's hand-over first, then takes the lock or notifies the running copy.
  /// Fails (naming the folder) when the private folder is unsafe or cannot be made.
  Result<Role> acquire(SecondStart on_second_start) override;
  void release() override;

 private:
  struct Connection;

  void notify_running_copy(const std::filesystem::path& socket_path);
  Status listen_on(const std::filesystem::path& socket_path);
  static gboolean on_listener_ready(gint fd, GIOCondition condition, gpointer self);
  static gboolean on_connection_ready(gint fd, GIOCondition condition, gpointer connection);
  static gboolean on_connection_timeout(gpointer connection);
  void accept_clients();
  void read_from(Connection& connection);
  void finish(Connection& connection);
  void drop(Connection& connection, const std::string& reason);
  void close_connection(Connection& connection);

  LogSink& log_;
  EnvLookup env_;
  Options options_;
  SecondStart on_second_start_;
  UniqueFd lock_;
  UniqueFd listener_;
  GSource* listener_source_ = nullptr;
  std::filesystem::path socket_path_;
  std::list<std::unique_ptr<Connection>> connections_;
};

}  // namespace tessil::gtk
