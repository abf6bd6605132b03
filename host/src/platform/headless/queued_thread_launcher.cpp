/*
 * `start` stamps each body with its launcher's virtual time and queues it; `run_all` then takes
 * the queue in batches, runs each batch in parallel and joins it before looking for more.
 */
#include "platform/headless/queued_thread_launcher.hpp"

#include <thread>

namespace tessil::headless {

Status QueuedThreadLauncher::start(std::string name, std::function<void()> body) {
  // `elapsed` answers for the calling thread, so the launch time has to be read here and not on
  // the new thread.
  const auto launched_at = clock_.elapsed();
  std::lock_guard lock(mutex_);
  if (refusal_) {
    auto reason = std::move(*refusal_);
    refusal_.reset();
    return fail(std::move(reason));
  }
  names_.push_back(name);
  queue_.push_back(Queued{std::move(name), std::move(body), launched_at});
  return {};
}

void QueuedThreadLauncher::refuse_next_start(std::string reason) {
  std::lock_guard lock(mutex_);
  refusal_ = std::move(reason);
}

std::size_t QueuedThreadLauncher::run_all() {
  std::size_t ran = 0;
  for (;;) {
    std::vector<Queued> batch;
    {
      // The lock covers only the swap: a body may call `start`, which needs this mutex, and what
      // it queues joins the next batch.
      std::lock_guard lock(mutex_);
      batch.swap(queue_);
    }
    if (batch.empty()) return ran;
    std::vector<std::thread> threads;
    for (auto& queued : batch) {
      threads.emplace_back([this, queued = std::move(queued)] {
        clock_.begin_own_timeline(queued.launched_at);
        queued.body();
        clock_.end_own_timeline();
      });
    }
    for (auto& thread : threads) thread.join();
    ran += batch.size();
  }
}

std::size_t QueuedThreadLauncher::queued() {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

std::vector<std::string> QueuedThreadLauncher::started_names() {
  std::lock_guard lock(mutex_);
  return names_;
}

}  // namespace tessil::headless
