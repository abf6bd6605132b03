// large_asset_pages <folder>: adds to a copy of the probe pages the one file the bridge
// benchmark serves while it watches the main loop: a script the size of the front end's
// largest (7.7 MB), as /static/large.js.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "script_text.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: large_asset_pages <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "static";
  std::filesystem::create_directories(folder);
  std::mt19937_64 draw(20261217);
  const std::string script = tessil::bench::script_text(draw, 7'691'241, 6000);
  std::ofstream out(folder / "large.js", std::ios::binary);
  out << script;
  return out ? 0 : 1;
}
