#pragma once

#include <string_view>

#include "lib/core/result.hpp"

namespace tessil {

class App;

/// Records that one half of start-up ("frontend" or "backend") has finished. Once both have
/// reported, the splash window is closed and `main` is shown (never focused); every later report
/// shows `main` again. The start-up record's lock is held through the window requests, so two
/// reports never interleave their window changes. Any other task text fails with
/// "Invalid task type" and changes nothing.
Status set_task_complete(App& app, std::string_view task);

}  // namespace tessil
