/*
 * Serves canned HTTP answers to the update tests from a single background thread. The constructor
 * binds the port and starts serve, which accepts a connection, lets answer read the request and
 * write the route's reply, and then closes it. Tests change routes and read hit counts from their
 * own thread, so the tables and the released flag are guarded by one mutex. Because one thread
 * does it all, a held answer keeps later connections waiting until release.
 */
#include "update/support/loopback_server.hpp"

#include <asio/connect.hpp>
#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <istream>
#include <sstream>

namespace tessil::testing {

using asio::ip::tcp;

namespace {

std::string reason_phrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Write errors are dropped because a client may hang up early, for instance when it refuses an
// answer that is too long.
void send(tcp::socket& socket, std::string_view bytes) {
  asio::error_code ignored;
  asio::write(socket, asio::buffer(bytes.data(), bytes.size()), ignored);
}

}  // namespace

// Port 0 lets the system pick a free one. The acceptor listens before the thread starts, so a
// client can connect as soon as the constructor returns.
LoopbackServer::LoopbackServer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
  port_ = acceptor_.local_endpoint().port();
  thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  // Order matters: the flag is set first so that the woken loop sees it, and release frees an
  // answer that is still held, or join would wait forever.
  stopping_ = true;
  release();
  {
    // Wakes the blocking accept.
    asio::io_context io;
    tcp::socket poke(io);
    asio::error_code ignored;
    poke.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ignored);
  }
  thread_.join();
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::set(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  // An answer under way has its own copy of the route, so a change applies from the next request
  // on.
  routes_[path] = std::move(route);
}

std::size_t LoopbackServer::hits(const std::string& path) {
  std::lock_guard lock(mutex_);
  // A path that was never asked for gets a new entry with count 0.
  return hits_[path];
}

void LoopbackServer::release() {
  std::lock_guard lock(mutex_);
  // Never set back to false: after one release, later Hold answers go out without waiting.
  released_ = true;
  released_cv_.notify_all();
}

void LoopbackServer::serve() {
  while (!stopping_) {
    tcp::socket socket(io_);
    asio::error_code error;
    acceptor_.accept(socket, error);
    if (error || stopping_) return;
    answer(socket);
    socket.shutdown(tcp::socket::shutdown_both, error);
  }
}

void LoopbackServer::answer(tcp::socket& socket) {
  asio::streambuf request;
  asio::error_code error;
  asio::read_until(socket, request, "\r\n\r\n", error);
  if (error) return;
  std::istream in(&request);
  std::string method, path;
  in >> method >> path;
  Route route{.status = 404, .body = "not found"};
  {
    std::lock_guard lock(mutex_);
    ++hits_[path];
    // Copied so that the lock ends before anything is sent. Hold locks the same mutex again
    // further down, which would deadlock if it were still held here.
    if (auto found = routes_.find(path); found != routes_.end()) route = found->second;
  }
  std::ostringstream head;
  head << "HTTP/1.1 " << route.status << " " << reason_phrase(route.status) << "\r\nConnection: close\r\n";
  for (const auto& [name, value] : route.headers) head << name << ": " << value << "\r\n";
  const std::string& body = route.body;
  switch (route.mode) {
    case Route::Mode::Chunked: {
      head << "Transfer-Encoding: chunked\r\n\r\n";
      send(socket, head.str());
      // Sizes are written in hex: a body of 10000 bytes goes out in chunks of 1000, 1000 and 710.
      for (std::size_t at = 0; at < body.size(); at += 4096) {
        const std::string piece = body.substr(at, 4096);
        std::ostringstream chunk;
        chunk << std::hex << piece.size() << "\r\n" << piece << "\r\n";
        send(socket, chunk.str());
      }
      // The empty chunk marks the end; without it the client would take the body as cut off.
      send(socket, "0\r\n\r\n");
      return;
    }
    case Route::Mode::Excess:
      head << "Content-Length: " << body.size() << "\r\n\r\n" << body << std::string(route.extra, 'X');
      send(socket, head.str());
      return;
    case Route::Mode::Cut:
      head << "Content-Length: " << body.size() << "\r\n\r\n" << body.substr(0, body.size() / 2);
      send(socket, head.str());
      return;
    case Route::Mode::Hold: {
      head << "Content-Length: " << body.size() << "\r\n\r\n" << body.substr(0, body.size() / 2);
      send(socket, head.str());
      std::unique_lock lock(mutex_);
      // The predicate also covers a release that came before the wait.
      released_cv_.wait(lock, [this] { return released_; });
      lock.unlock();
      send(socket, std::string_view(body).substr(body.size() / 2));
      return;
    }
    case Route::Mode::Normal:
      head << "Content-Length: " << body.size() << "\r\n\r\n";
      send(socket, head.str());
      send(socket, body);
      return;
  }
}

}  // namespace tessil::testing
