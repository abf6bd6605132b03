#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/result.hpp"

namespace tessil {

/// The modifier set of a combination: any of Alt, Control and Shift.
struct Modifiers {
  static constexpr std::uint8_t kAlt = 1u << 0;
  static constexpr std::uint8_t kControl = 1u << 1;
  static constexpr std::uint8_t kShift = 1u << 2;

  std::uint8_t bits = 0;

  bool has(std::uint8_t modifier) const { return (bits & modifier) != 0; }
  Modifiers with(std::uint8_t modifier) const { return Modifiers{static_cast<std::uint8_t>(bits | modifier)}; }
  bool empty() const { return bits == 0; }
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

/// The physical keys a global shortcut can use, named by their UI Events `code` values.
enum class KeyCode : std::uint8_t {
  KeyA, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
  KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
  Tab, Space, Enter, Escape, Delete, Backspace, Period, Comma, Minus, Equal,
  ArrowUp, ArrowDown, ArrowLeft, ArrowRight,
};
inline constexpr std::size_t kKeyCodeCount = 40;

/// "KeyA", "Tab", "ArrowLeft", ...
std::string_view code_name(KeyCode code);
/// The code whose name is exactly `name`, if any.
std::optional<KeyCode> code_from_name(std::string_view name);
/// Every key code, in declaration order.
const std::array<KeyCode, kKeyCodeCount>& all_key_codes();

/// A modifier set and one key: what is registered with the hot-key service and what it reports
/// when pressed. Two combinations are equal when both parts are.
struct Combination {
  Modifiers modifiers;
  KeyCode code = KeyCode::KeyA;

  /// A stable number for the combination, used as the registered shortcut's id.
  std::uint32_t id() const { return (static_cast<std::uint32_t>(modifiers.bits) << 8) | static_cast<std::uint32_t>(code); }
  friend bool operator==(const Combination&, const Combination&) = default;
};

/// The diagnostic text of a combination, e.g. "(Modifiers(CONTROL | SHIFT), KeyP)"; an empty
/// modifier set reads "Modifiers(0x0)". Members are listed in the order ALT, CONTROL, SHIFT.
std::string to_string(const Combination& combination);
std::string to_string(Modifiers modifiers);

/// A registered shortcut as the service reports it on a press or release.
struct Shortcut {
  Modifiers modifiers;
  KeyCode code = KeyCode::KeyA;
  std::uint32_t id = 0;

  Combination combination() const { return Combination{modifiers, code}; }
  static Shortcut of(const Combination& c) { return Shortcut{c.modifiers, c.code, c.id()}; }
};

enum class KeyState { Pressed, Released };

/// The hot-key service refuses a combination that is already taken (by this program or another)
/// with this text followed by the combination's text; callers look for "already registerd".
inline constexpr std::string_view kHotKeyTakenPrefix = "Hot key already registerd: ";
inline constexpr std::string_view kAlreadyRegistered = "already registerd";

/// The system-wide hot-key service. The handler is called on the main thread once per press and
/// once per release of any registered combination; it must return quickly.
class HotKeyService {
 public:
  using Handler = std::function<void(const Shortcut&, KeyState)>;

  virtual ~HotKeyService() = default;
  /// Given once, while the application is built.
  virtual void set_handler(Handler handler) = 0;
  virtual Status register_shortcut(const Combination& combination) = 0;
  virtual Status unregister_all() = 0;
  /// The service's own notation of a shortcut.
  virtual std::string describe(const Shortcut& shortcut) const { return to_string(shortcut.combination()); }
};

}  // namespace tessil
