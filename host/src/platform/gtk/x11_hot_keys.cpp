/*
 * Turns key combinations into passive X grabs on the root window and reports their presses and
 * releases to one handler. Registration hops to the main loop, finds the keycode in the current
 * keyboard map, grabs it, and then records it both in the grab list and in the translator. Key
 * events come back through a GDK filter, which asks the translator which shortcut they belong to.
 * A keyboard change recomputes the grabs and rebuilds the translator from the list, so the two
 * must always name the same keys. Nothing can be grabbed until attach has accepted a display.
 */
#include "platform/gtk/x11_hot_keys.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
// Xlib names a type `Status` by a macro; ours is the one meant here.
#undef Status

#include <optional>

#include "platform/gtk/keys/grab_plan.hpp"
#include "platform/gtk/x11/xkb_keyboard.hpp"

namespace tessil::gtk {

namespace {

GdkFilterReturn filter_key_events(GdkXEvent* native, GdkEvent*, gpointer data) {
  auto* service = static_cast<X11HotKeys*>(data);
  auto* event = static_cast<XEvent*>(native);
  if (event->type == MappingNotify) {
    service->on_keyboard_changed();
    return GDK_FILTER_CONTINUE;
  }
  // XEvent is a union, so xkey may be read only once the type is known to be a key event.
  if (event->type != KeyPress && event->type != KeyRelease) return GDK_FILTER_CONTINUE;
  RawKeyEvent key{event->type == KeyPress, event->xkey.keycode, event->xkey.state};
  // Removing the event keeps GTK from also handling a grabbed key; other key events go on to their
  // windows.
  return service->on_key_event(key, event->xkey.window) ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

void keys_changed(GdkKeymap*, gpointer data) { static_cast<X11HotKeys*>(data)->on_keyboard_changed(); }

}  // namespace

X11HotKeys::X11HotKeys(RunOnMain run_on_main, LogSink& log) : run_on_main_(std::move(run_on_main)), log_(log) {}

// The filter and the signal both hold a bare `this`, so they must go before the object does. A
// null display_ means attach installed neither.
X11HotKeys::~X11HotKeys() {
  if (display_ == nullptr) return;
  gdk_window_remove_filter(nullptr, filter_key_events, this);
  g_signal_handlers_disconnect_by_data(keymap_, this);
}

void X11HotKeys::attach(GdkDisplay* display) {
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
    log_.err("⚠️ Global shortcuts need an X11 display; none is registered");
    return;
  }
  display_ = display;
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  root_ = DefaultRootWindow(x);
  // Without it a held key arrives as pairs of release and press, and every repeat would look
  // like a new press.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(x, True, &detectable);
  if (!detectable) log_.err("⚠️ The X server cannot tell key repeats apart: a held shortcut may repeat");
  keyboard_ = read_keyboard_map(x);
  masks_ = read_modifier_masks(x);
  translator_.set_masks(masks_);
  keymap_ = gdk_keymap_get_for_display(display);
  g_signal_connect(keymap_, "keys-changed", G_CALLBACK(keys_changed), this);
  gdk_window_add_filter(nullptr, filter_key_events, this);
}

void X11HotKeys::set_handler(Handler handler) { handler_ = std::move(handler); }

std::string X11HotKeys::describe(const Shortcut& shortcut) const {
  return "hot key " + std::to_string(shortcut.id) + ": " + to_string(shortcut.combination());
}

Status X11HotKeys::register_shortcut(const Combination& combination) {
  std::optional<Status> outcome;
  // The body writes to a local by reference, which works because run_on_main_ returns only after
  // the body has run. On false the outcome is still empty and must not be read.
  if (!run_on_main_([&] { outcome.emplace(register_on_main(combination)); })) {
    return fail("the event loop has stopped");
  }
  return std::move(*outcome);
}

Status X11HotKeys::unregister_all() {
  if (!run_on_main_([&] { unregister_on_main(); })) return fail("the event loop has stopped");
  return {};
}

Status X11HotKeys::register_on_main(const Combination& combination) {
  // Checked first: a combination out of range has no text to show.
  if (auto valid = check_combination(combination); !valid) return valid;
  // X lets one client grab the same key twice without an error, so a repeat of our own has to be
  // caught here.
  for (const KeyGrab& held : grabs_) {
    if (held.shortcut.combination() == combination) return fail(std::string(kHotKeyTakenPrefix) + to_string(combination));
  }
  if (display_ == nullptr) return fail("Global shortcuts need an X11 display: " + to_string(combination));
  auto grab_entry = grab_for(Shortcut{combination.modifiers, combination.code, next_id_}, keyboard_, masks_);
  if (!grab_entry) return fail(grab_entry.error());
  if (auto grabbed = grab(*grab_entry); !grabbed) return grabbed;
  // The id advances only after a successful grab: if the first request is refused and the second
  // succeeds, the second gets id 1.
  ++next_id_;
  grabs_.push_back(*grab_entry);
  translator_.add(grab_entry->keycode, grab_entry->modifiers, grab_entry->shortcut);
  return {};
}

void X11HotKeys::unregister_on_main() {
  for (const KeyGrab& held : grabs_) ungrab(held);
  grabs_.clear();
  translator_.clear();
}

Status X11HotKeys::grab(const KeyGrab& entry) {
  Display* x = GDK_DISPLAY_XDISPLAY(display_);
  // Errors come back asynchronously; the trap waits for them and keeps them from being fatal.
  gdk_x11_display_error_trap_push(display_);
  // X compares the modifier state exactly, so a grab without Num Lock would miss the key while Num
  // Lock is on. Each variant needs a grab of its own.
  for (unsigned variant : grab_variants(entry.modifiers, masks_)) {
    // With owner_events False, events are reported against root_ even when one of our own windows
    // has the focus; on_key_event relies on that.
    XGrabKey(x, static_cast<int>(entry.keycode), variant, root_, False, GrabModeAsync, GrabModeAsync);
  }
  int error = gdk_x11_display_error_trap_pop(display_);
  if (error == 0) return {};
  // Some variants may be ours by now; they go, so a refusal leaves nothing behind.
  ungrab(entry);
  const std::string text = to_string(entry.shortcut.combination());
  if (error == BadAccess) return fail(std::string(kHotKeyTakenPrefix) + text);
  return fail("Failed to grab hot key " + text + ": X error " + std::to_string(error));
}

void X11HotKeys::ungrab(const KeyGrab& entry) {
  Display* x = GDK_DISPLAY_XDISPLAY(display_);
  gdk_x11_display_error_trap_push(display_);
  for (unsigned variant : grab_variants(entry.modifiers, masks_)) {
    XUngrabKey(x, static_cast<int>(entry.keycode), variant, root_);
  }
  gdk_x11_display_error_trap_pop_ignored(display_);
}

bool X11HotKeys::on_key_event(const RawKeyEvent& event, unsigned long window) {
  // Grabbed keys arrive on the root window; every other key event is a window's own.
  if (window != root_) return false;
  // A grabbed key counts as handled even when the translator reports nothing or no handler is set,
  // so it does not leak into GTK.
  auto report = translator_.translate(event);
  if (report && handler_) handler_(report->shortcut, report->state);
  return true;
}

void X11HotKeys::on_keyboard_changed() {
  if (display_ == nullptr) return;
  Display* x = GDK_DISPLAY_XDISPLAY(display_);
  KeyboardMap keyboard = read_keyboard_map(x);
  ModifierMasks masks = read_modifier_masks(x);
  // The plan compares the old grabs and masks with the new ones, so the members must keep their
  // old values until the releases below are done.
  RegrabPlan plan = plan_regrab(grabs_, masks_, keyboard, masks);
  for (const KeyGrab& old : plan.release) ungrab(old);  // with the masks they were grabbed with
  for (const std::string& lost : plan.lost) log_.out("❌ Global shortcut lost after a keyboard change: " + lost);
  keyboard_ = std::move(keyboard);
  masks_ = masks;
  grabs_ = std::move(plan.keep);
  // grab reads masks_, so the new masks have to be in place by now. Releasing before taking also
  // lets two shortcuts swap keycodes. An entry refused here leaves grabs_, and a later keyboard
  // change does not bring it back.
  for (const KeyGrab& entry : plan.take) {
    if (auto grabbed = grab(entry); !grabbed) {
      log_.out("❌ Global shortcut lost after a keyboard change: " + grabbed.error());
      continue;
    }
    grabs_.push_back(entry);
  }
  rebuild_translator();
}

void X11HotKeys::rebuild_translator() {
  translator_.clear();
  translator_.set_masks(masks_);
  for (const KeyGrab& entry : grabs_) translator_.add(entry.keycode, entry.modifiers, entry.shortcut);
}

}  // namespace tessil::gtk
