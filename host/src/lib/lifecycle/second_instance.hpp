#pragma once

#include <string>
#include <vector>

namespace tessil {

class App;

/// Called on the main thread when the executable is started again while this copy runs: brings
/// `main` forward (unminimize, show, focus; each is tried even when an earlier one fails). The
/// second start's arguments and working folder are not used.
void on_second_instance(App& app, const std::vector<std::string>& args, const std::string& cwd);

}  // namespace tessil
