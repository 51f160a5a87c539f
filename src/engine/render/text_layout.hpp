#pragma once

#include <limits>

#include "engine/render/font.hpp"
#include "engine/render/markup.hpp"

namespace zv {

inline constexpr float kUnbounded = std::numeric_limits<float>::infinity();

/// What decides the width of each character.
struct TypeStyle {
  FontWeight weight = FontWeight::regular;
  float spacing = 0;     ///< Added to every character, in font sizes.
  bool tabular = false;  ///< All digits are equally wide.
  bool literal = false;
  bool operator==(const TypeStyle&) const = default;
};

/// A character that knows its width, in font sizes.
struct Letter {
  char32_t character = 0;
  std::optional<Color> color;
  FontWeight weight = FontWeight::regular;
  bool struck = false;
  float advance = 0;
  float inset = 0;  ///< From the pen to where the glyph is drawn.
};

/// The box that a text is set in, and how it is made to fit.
struct TextFrame {
  Vec2 box{kUnbounded};
  float size = 32;
  float minSize = 32;  ///< Below `size`, the largest size that fits is taken.
  float lineHeight = Font::kLineHeight;
  Vec2 align{0, 0.5f};  ///< 0 left or bottom, 1 right or top.
  bool wrap = true;
  bool ellipsis = false;
  bool operator==(const TextFrame&) const = default;
};

/// A letter on its baseline, from the bottom left of the box.
struct PlacedLetter {
  Letter letter;
  Vec2 pen{0};
};

/// A text that is ready to be drawn.
struct TextBlock {
  std::vector<PlacedLetter> letters;
  float size = 0;
  Vec2 extent{0};
  Vec2 end{0};  ///< The pen after the last letter.
  int lines = 0;
  bool cut = false;  ///< An ellipsis stands for part of it.
};

/// U+0336 marks the letter before it as struck through.
std::vector<Letter> ShapeText(std::string_view text, const TypeStyle& style);
/// The room that the letters take at the frame's full size, wrapped to its width.
Vec2 MeasureText(const std::vector<Letter>& letters, const TextFrame& frame);
/// The frame's box must be finite. The first line is always kept, however low the box is.
TextBlock LayOutText(const std::vector<Letter>& letters, const TextFrame& frame);

}  // namespace zv
