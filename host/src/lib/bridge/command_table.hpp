#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lib/bridge/arguments.hpp"

namespace tessil {

/// One of the host's own commands: its exact name, the arguments it reads from the page in
/// this order, and whether its body receives the calling window.
struct CommandRow {
  std::string_view name;
  std::vector<ArgSpec> args;
  bool receives_caller = false;
};

/// The eighteen commands the pages can invoke by name. The table fixes names, argument keys
/// and kinds; the bodies are installed by the modules that own them (see Dispatcher).
std::span<const CommandRow> command_table();

/// The row index of a name, compared exactly (case matters).
std::optional<std::size_t> find_command(std::string_view name);

}  // namespace tessil
