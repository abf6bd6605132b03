#include "lib/platform/system_time.hpp"

#include <pthread.h>

#include <system_error>
#include <thread>

namespace tessil {

void SystemClock::sleep_for(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

std::chrono::system_clock::time_point SystemClock::now_utc() { return std::chrono::system_clock::now(); }

Status DetachedThreadLauncher::start(std::string name, std::function<void()> body) {
  try {
    std::thread thread([name = std::move(name), body = std::move(body)] {
      // Linux keeps 15 bytes of a thread's name; it shows in debuggers and /proc.
      pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
      body();
    });
    thread.detach();
  } catch (const std::system_error& error) {
    return fail(error.what());
  }
  return {};
}

}  // namespace tessil
