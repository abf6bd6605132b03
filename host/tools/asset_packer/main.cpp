// asset_packer <folder> <out>: packs a front-end build folder into the file the host embeds.
#include <chrono>
#include <cstdio>
#include <string>

#include "pack.hpp"

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage; 1 means packing or writing failed, with the reason on stderr.
  if (argc != 3) {
    std::fprintf(stderr, "usage: asset_packer <folder> <out>\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  auto packed = tessil::packer::pack_folder(argv[1]);
  if (!packed) {
    std::fprintf(stderr, "asset_packer: %s\n", packed.error().c_str());
    return 1;
  }
  // Writing starts only once the whole folder has packed, so a pack failure leaves the existing
  // output untouched.
  if (auto written = tessil::packer::write_packed(argv[2], *packed); !written) {
    std::fprintf(stderr, "asset_packer: %s\n", written.error().c_str());
    return 1;
  }
  // The time covers reading, compressing and writing.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("asset_packer: %s -> %s (%zu bytes, %.1f s)\n", argv[1], argv[2], packed->size(), seconds);
  return 0;
}
