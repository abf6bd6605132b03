#pragma once

#include <asio/thread_pool.hpp>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "lib/bridge/bridge.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/core/guarded.hpp"
#include "lib/platform/platform.hpp"
#include "lib/shortcuts/shortcut_flags.hpp"
#include "storage/service/storage_service.hpp"

namespace tessil {

/// The host's start-up record: which halves of start-up have reported. Never cleared.
struct SetupState {
  bool frontend_task = false;
  bool backend_task = false;
};

/// The map last opened in a general map window, none until the first one.
using LastNormalMap = Guarded<std::optional<std::string>>;

/// The application handle every command body, hook and service receives: the platform's
/// services, the managed values and the command pool. There is one per process (tests make one
/// per test); it outlives every task it starts, since its destructor waits for the pool.
class App {
 public:
  static constexpr std::size_t kPoolThreads = 8;

  explicit App(Platform platform, std::size_t pool_threads = kPoolThreads);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const Platform& platform() const { return platform_; }
  WindowShell& shell() const { return platform_.shell; }
  HotKeyService& hot_keys() const { return platform_.hot_keys; }
  Autostart& autostart() const { return platform_.autostart; }
  Process& process() const { return platform_.process; }
  Clock& clock() const { return platform_.clock; }
  ThreadLauncher& threads() const { return platform_.threads; }
  LogSink& log() const { return platform_.log; }
  DataDirs& dirs() const { return platform_.dirs; }

  Guarded<SetupState>& setup_state() { return setup_state_; }
  StorageService& storage() { return storage_; }
  LastNormalMap& last_normal_map() { return last_normal_map_; }
  ShortcutFlags& shortcut_flags() { return shortcut_flags_; }

  Dispatcher& dispatcher() { return dispatcher_; }
  Bridge& bridge() { return bridge_; }

  /// Runs `task` on the command pool. Pool tasks may block, but must never wait for another
  /// pool task.
  void spawn(std::function<void()> task);

 private:
  Platform platform_;
  Guarded<SetupState> setup_state_;
  StorageService storage_;
  LastNormalMap last_normal_map_;
  ShortcutFlags shortcut_flags_;
  Dispatcher dispatcher_;
  Bridge bridge_;
  asio::thread_pool pool_;
};

}  // namespace tessil
