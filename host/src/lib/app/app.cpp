/*
 * Constructs the application handle and runs its background tasks on a thread pool.
 */
#include "lib/app/app.hpp"

#include <asio/post.hpp>

namespace tessil {

App::App(Platform platform, std::size_t pool_threads)
    : platform_(platform), storage_(platform.dirs, platform.clock), dispatcher_(*this), bridge_(dispatcher_), pool_(pool_threads) {}

// Joined before any member is destroyed, since running tasks may still use them.
App::~App() { pool_.join(); }

void App::spawn(std::function<void()> task) { asio::post(pool_, std::move(task)); }

}  // namespace tessil
