#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/bridge/answer.hpp"
#include "lib/bridge/payload.hpp"
#include "lib/core/result.hpp"
#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"
#include "lib/platform/window_shell.hpp"

namespace tessil {

/// How the shell hands a page's command to the core (this is `Bridge::handle`): the verified
/// calling window, whether the page is one of the app's own, the command name, its arguments
/// and where the answer goes. The shell turns the answer into `answer_envelope` text.
using CommandHandler = std::function<void(const WindowRef& caller, bool local_origin, std::string command,
                                          ArgPayload args, AnswerFn answer)>;

/// The shell's application builder. `run` applies the steps in a fixed order and then builds:
/// the order is part of the start-up contract (the hot-key handler and the single-instance
/// guard must be in place before any page exists), so a shell records or applies the steps as
/// they come.
class ShellBuilder {
 public:
  virtual ~ShellBuilder() = default;

  virtual void add_shell_open() = 0;                                       // 1
  virtual void add_updater() = 0;                                          // 2
  virtual void add_process_service() = 0;                                  // 3
  virtual void add_hot_keys(HotKeyService::Handler handler) = 0;           // 4
  virtual void add_single_instance(SingleInstance::SecondStart callback) = 0;  // 5
  virtual void add_autostart(std::vector<std::string> launch_args) = 0;    // 6
  virtual void manage(std::string_view state_name) = 0;                   // 7 (once per value)
  virtual void set_command_handler(CommandHandler handler) = 0;           // 8
  virtual void add_clipboard() = 0;                                        // 9
  virtual void add_dialog() = 0;                                           // 10 (no handlers)
  virtual void add_file_system() = 0;                                      // 11 (no handlers)
  /// Called on the main thread once the event loop is ready.
  virtual void set_setup_hook(std::function<void()> hook) = 0;            // 12

  /// Initialises the registered services and the event loop. A secondary copy learns its role
  /// here (the single-instance guard runs while building) and must end.
  virtual Result<SingleInstance::Role> build() = 0;
};

}  // namespace tessil
