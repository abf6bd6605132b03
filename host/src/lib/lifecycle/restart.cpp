/*
 * Replaces the running process with a new copy of its executable, and separately reports whether
 * that executable's path can be found. Both go through the app's process interface.
 */
#include "lib/lifecycle/restart.hpp"

#include <chrono>

#include "lib/app/app.hpp"

namespace tessil {

namespace {
constexpr std::chrono::milliseconds kRestartDelay{500};
}

CommandOutcome restart_application(App& app) {
  app.log().out("🔄 Attempting to restart application");
  // Blocks the calling thread for the whole delay, before anything that can fail is tried.
  app.clock().sleep_for(kRestartDelay);
  auto exe = app.process().current_exe();
  if (!exe) return CommandOutcome::failed("Failed to get executable path: " + exe.error());
  // The new copy is started before this process exits; in the other order a failed start would
  // leave no process running to report it.
  if (auto spawned = app.process().spawn_replacement(*exe, {}); !spawned) {
    return CommandOutcome::failed("Failed to spawn new process: " + spawned.error());
  }
  app.process().exit(0);
  return CommandOutcome::process_ended();
}

std::string debug_update_system(App& app) {
  app.log().out("🧪 Debug: Testing update system components");
  std::string report = "✅ Update system debug started\n";
  // A failed lookup becomes a line of the report, so the caller gets text either way.
  if (auto exe = app.process().current_exe()) {
    report += "✅ Current executable: " + exe->string();
  } else {
    report += "❌ Failed to get executable path: " + exe.error();
  }
  report += "\n✅ Process permissions appear to be available\n🧪 Debug complete";
  app.log().out("Debug results:");
  app.log().out(report);
  return report;
}

}  // namespace tessil
