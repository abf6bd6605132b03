#pragma once

#include <map>
#include <string>

namespace tessil {

/// This process's environment as name → value, for starting a copy with the same one.
std::map<std::string, std::string> current_environment();

}  // namespace tessil
