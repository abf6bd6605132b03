// Another X client, for the tests of the hot-key service: it holds key combinations the way some
// other program would, or tries to grab them to see whether they are free.
//
//   tessil_grab_helper hold ctrl+shift+p ...   grabs each, prints "held", waits until stdin closes
//   tessil_grab_helper try ctrl+shift+p ...    prints "free <combo>" or "taken <combo>" for each
//   tessil_grab_helper clear-clipboard -       leaves the CLIPBOARD selection without an owner
//   tessil_grab_helper numlock-modifier 2|3    binds NumLock to Mod2 or Mod3 (a keyboard change)
//
// A combination is its modifier words (ctrl, shift, alt) and one key name as X knows it ("p").
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

int last_error = 0;

int record_error(Display*, XErrorEvent* event) {
  last_error = event->error_code;
  return 0;
}

struct Combo {
  unsigned modifiers = 0;
  KeyCode keycode = 0;
};

bool parse(Display* display, const std::string& text, Combo& combo) {
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, '+');) {
    if (part == "ctrl") {
      combo.modifiers |= ControlMask;
    } else if (part == "shift") {
      combo.modifiers |= ShiftMask;
    } else if (part == "alt") {
      combo.modifiers |= Mod1Mask;
    } else {
      KeySym sym = XStringToKeysym(part.c_str());
      if (sym == NoSymbol) return false;
      combo.keycode = XKeysymToKeycode(display, sym);
    }
  }
  return combo.keycode != 0;
}

// The whole grab or nothing, as the service under test does it: every lock variant.
bool grab(Display* display, const Combo& combo, bool all_variants) {
  Window root = DefaultRootWindow(display);
  std::vector<unsigned> variants{combo.modifiers};
  if (all_variants) variants = {combo.modifiers, combo.modifiers | LockMask, combo.modifiers | Mod2Mask,
                                combo.modifiers | LockMask | Mod2Mask};
  last_error = 0;
  for (unsigned variant : variants) XGrabKey(display, combo.keycode, variant, root, False, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  if (last_error == 0) return true;
  for (unsigned variant : variants) XUngrabKey(display, combo.keycode, variant, root);
  XSync(display, False);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s hold|try COMBO...\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(record_error);
  const std::string mode = argv[1];
  if (mode == "numlock-modifier") {
    const int index = std::string(argv[2]) == "3" ? Mod3MapIndex : Mod2MapIndex;
    KeyCode num_lock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    for (int other : {Mod2MapIndex, Mod3MapIndex}) map = XDeleteModifiermapEntry(map, num_lock, other);
    map = XInsertModifiermapEntry(map, num_lock, index);
    int result = XSetModifierMapping(display, map);
    XFreeModifiermap(map);
    XSync(display, False);
    XCloseDisplay(display);
    return result == MappingSuccess ? 0 : 1;
  }
  if (mode == "clear-clipboard") {
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), None, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return last_error == 0 ? 0 : 1;
  }
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    Combo combo;
    if (!parse(display, argv[i], combo)) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 2;
    }
    if (mode == "hold") {
      if (!grab(display, combo, /*all_variants=*/false)) {
        std::printf("taken %s\n", argv[i]);
        status = 1;
      }
    } else {
      bool free = grab(display, combo, /*all_variants=*/true);
      std::printf("%s %s\n", free ? "free" : "taken", argv[i]);
      if (free) {
        XUngrabKey(display, combo.keycode, AnyModifier, DefaultRootWindow(display));
        XSync(display, False);
      }
    }
  }
  if (mode == "hold") {
    std::printf("held\n");
    std::fflush(stdout);
    char byte;
    while (::read(0, &byte, 1) > 0) {
    }
  }
  std::fflush(stdout);
  XCloseDisplay(display);
  return status;
}
