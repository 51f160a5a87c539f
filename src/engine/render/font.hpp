#pragma once

#include <cstdint>

#include "engine/core/value.hpp"
#include "engine/render/area.hpp"

namespace zv {

enum class FontWeight : std::uint8_t { regular, semibold, bold, black };

/// How much of each pixel a shape covers, bottom row first.
struct Coverage {
  glm::ivec2 size{0};
  glm::ivec2 offset{0};  ///< Of the bottom left pixel, from the pen.
  Bytes pixels;
};

/// The game's typeface, with a second one for the characters that it lacks. Lengths are in font sizes.
class Font {
 public:
  static constexpr float kCapHeight = 0.727f;
  static constexpr float kLineHeight = 1.25f;

  /// How far the pen moves on.
  static float Advance(char32_t character, FontWeight weight);
  /// `shift` moves the glyph right by a fraction of a pixel.
  static Coverage Rasterize(char32_t character, FontWeight weight, float pixelSize, float shift);
};

}  // namespace zv
