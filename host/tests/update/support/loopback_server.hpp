#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tessil::testing {

/// How one answer goes out.
struct Route {
  enum class Mode {
    Normal,   ///< Content-Length and the whole body
    Chunked,  ///< chunked, no Content-Length
    Excess,   ///< Content-Length of the body, then `extra` more bytes in the same write
    Cut,      ///< Content-Length of the body, half of it, then the connection closes
    Hold,     ///< Content-Length of the body, half of it, then waits for `release()`
  };
  int status = 200;
  std::string body{};
  Mode mode = Mode::Normal;
  std::vector<std::pair<std::string, std::string>> headers{};
  std::size_t extra = 16;
};

/// A small HTTP/1.1 server on 127.0.0.1 and a free port, answering GETs from a table of routes
/// (unknown paths get 404), one connection at a time, each closed after its answer.
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  unsigned short port() const { return port_; }
  /// "http://127.0.0.1:PORT" + path.
  std::string url(std::string_view path) const;
  void set(const std::string& path, Route route);
  /// How many requests asked for `path`.
  std::size_t hits(const std::string& path);
  /// Lets a held answer go on with the rest of its body.
  void release();

 private:
  void serve();
  void answer(asio::ip::tcp::socket& socket);

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  unsigned short port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
  std::map<std::string, Route> routes_;
  std::map<std::string, std::size_t> hits_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace tessil::testing
