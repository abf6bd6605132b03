#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lib/platform/hot_keys.hpp"
#include "windows/windows_fixture.hpp"

namespace tessil::testing {

/// The headless host started through the real run sequence with the press handler plugged in,
/// so the fake hot-key service delivers presses as the desktop one does. Records are written
/// through the storage service.
class PressTest : public WindowsTest {
 public:
  /// The front end's default record.
  static nlohmann::json default_record();
  /// A record whose `global` category holds `global` and whose other categories are empty.
  static nlohmann::json record_with_global(nlohmann::json global);
  /// One entry of a category; a discarded `is_global` leaves the member out.
  static nlohmann::json entry(nlohmann::json shortcut, nlohmann::json alternative = nullptr,
                              nlohmann::json is_global = true, std::string category = "global");

 protected:
  void SetUp() override;
  /// Initialises the storage and stores `record` as the shortcut configuration.
  void store(const nlohmann::json& record);
  /// The bytes of the stored record's file ("" when there is none).
  std::string record_file_text();

  /// A press through the hot-key service, then every thread it started run to its end.
  void press_and_handle(const Combination& combination);
  /// The lines of the press handling itself since the mark: checks, parse failures of stored
  /// texts, the action line and the load failure (the loader's and parser's own lines left out).
  std::vector<std::string> handling_lines();
};

inline Combination combo(std::uint8_t modifiers, KeyCode key) { return Combination{Modifiers{modifiers}, key}; }
inline constexpr std::uint8_t kCtrlShift = Modifiers::kControl | Modifiers::kShift;
inline constexpr std::uint8_t kCtrlAltShift = Modifiers::kControl | Modifiers::kAlt | Modifiers::kShift;

}  // namespace tessil::testing
