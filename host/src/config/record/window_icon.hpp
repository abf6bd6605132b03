#pragma once

#include <cstdint>
#include <span>

namespace tessil {

/// An uncompressed image: rows top to bottom, four 8-bit channels per pixel (red, green, blue,
/// alpha).
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> rgba;
};

/// The icon of every window that names none of its own (here, every window): 32 × 32, four
/// tiles of a mosaic in the product's colours.
RgbaImage default_window_icon();

}  // namespace tessil
