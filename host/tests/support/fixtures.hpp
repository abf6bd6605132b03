#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tessil::testing {

/// The text of a file under host/tests/fixtures.
inline std::string read_fixture(const std::string& name) {
  std::ifstream file(std::string(TESSIL_TEST_FIXTURES) + "/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace tessil::testing
