#include "config/record/window_icon.hpp"

#include <array>

namespace tessil {

namespace {

constexpr int kSize = 32;
constexpr int kTile = 14;        // two tiles and a gap of 2 fill the icon, with a margin of 1
constexpr int kCornerRadius = 3;

struct Tile {
  int x, y;
  std::uint8_t red, green, blue;
};

constexpr std::array<Tile, 4> kTiles = {{
    {1, 1, 0x14, 0xB8, 0xA6},    // teal
    {17, 1, 0xF5, 0x9E, 0x0B},   // amber
    {1, 17, 0x63, 0x66, 0xF1},   // indigo
    {17, 17, 0xF4, 0x3F, 0x5E},  // rose
}};

// How far a tile-local coordinate lies beyond the straight part of a rounded edge.
constexpr int beyond_straight(int at) {
  if (at < kCornerRadius) return kCornerRadius - at;
  if (at > kTile - 1 - kCornerRadius) return at - (kTile - 1 - kCornerRadius);
  return 0;
}

constexpr std::array<std::uint8_t, kSize * kSize * 4> draw() {
  std::array<std::uint8_t, kSize * kSize * 4> pixels{};  // transparent
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      for (const Tile& tile : kTiles) {
        const int lx = x - tile.x, ly = y - tile.y;
        if (lx < 0 || ly < 0 || lx >= kTile || ly >= kTile) continue;
        const int dx = beyond_straight(lx), dy = beyond_straight(ly);
        if (dx * dx + dy * dy > kCornerRadius * kCornerRadius) continue;
        auto* pixel = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
        pixel[0] = tile.red;
        pixel[1] = tile.green;
        pixel[2] = tile.blue;
        pixel[3] = 0xFF;
      }
    }
  }
  return pixels;
}

// Computed by the compiler and stored as it is in the executable.
constexpr auto kPixels = draw();
static_assert(kPixels.size() == 4096);

}  // namespace

RgbaImage default_window_icon() { return {kSize, kSize, kPixels}; }

}  // namespace tessil
