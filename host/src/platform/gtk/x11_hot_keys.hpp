#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"
#include "platform/gtk/keys/grab_plan.hpp"
#include "platform/gtk/keys/keyboard_map.hpp"
#include "platform/gtk/keys/x_key_events.hpp"

typedef struct _GdkDisplay GdkDisplay;
typedef struct _GdkKeymap GdkKeymap;

namespace tessil::gtk {

/// The system-wide hot-key service on X11: each combination is a passive grab of its physical
/// key on the root window of GDK's own display, and GDK's event filter hands the grabbed key
/// events to the one handler on the main thread. Register and unregister may be called from
/// any thread; they run on the main loop and the caller waits for them.
class X11HotKeys : public HotKeyService {
 public:
  /// Runs a body on the main loop and waits for it; false when the loop has stopped.
  using RunOnMain = std::function<bool(const std::function<void()>&)>;

  X11HotKeys(RunOnMain run_on_main, LogSink& log);
  ~X11HotKeys() override;
  X11HotKeys(const X11HotKeys&) = delete;
  X11HotKeys& operator=(const X11HotKeys&) = delete;

  /// Starts listening on the display once it is open (main thread, before the loop runs).
  void attach(GdkDisplay* display);

  void set_handler(Handler handler) override;
  Status register_shortcut(const Combination& combination) override;
  Status unregister_all() override;
  /// "hot key 7: (Modifiers(CONTROL | SHIFT), KeyP)".
  std::string describe(const Shortcut& shortcut) const override;

  // Called by GDK on the main thread.
  bool on_key_event(const RawKeyEvent& event, unsigned long window);
  void on_keyboard_changed();

 private:
  Status register_on_main(const Combination& combination);
  void unregister_on_main();
  /// Grabs every lock variant of the key; on a refusal releases the variants it got.
  Status grab(const KeyGrab& grab);
  void ungrab(const KeyGrab& grab);
  void rebuild_translator();

  RunOnMain run_on_main_;
  LogSink& log_;
  Handler handler_;
  // Main thread only.
  GdkDisplay* display_ = nullptr;
  GdkKeymap* keymap_ = nullptr;
  unsigned long root_ = 0;
  KeyboardMap keyboard_;
  ModifierMasks masks_;
  std::vector<KeyGrab> grabs_;
  KeyEventTranslator translator_;
  std::uint32_t next_id_ = 1;
};

}  // namespace tessil::gtk
