#pragma once

#include <unordered_map>

#include "engine/render/font.hpp"
#include "engine/render/texture.hpp"

namespace zv {

/// The corner of a rounded box, in whole pixels.
struct CornerShape {
  int radius = 0;
  int border = 0;  ///< Above 0, only an outline this thick.
  int blur = 0;    ///< The edge fades over this distance to either side.
};

/// Glyphs and box corners, each rasterised once at the size that it is shown in, on one sheet.
class MaskAtlas {
 public:
  static constexpr int kSide = 2048;
  /// A place on the sheet that is fully covered.
  static constexpr Vec2 kSolid{2.0f / kSide};

  /// Where something is on the sheet.
  struct Entry {
    Area uv;
    Vec2 size{0};    ///< In pixels.
    Vec2 offset{0};  ///< Of a glyph, from its pen.
  };

  MaskAtlas();

  /// `quarter` moves the glyph right by quarters of a pixel.
  Entry Glyph(char32_t character, FontWeight weight, float pixelSize, int quarter);
  /// The bottom left corner of a box, starting `blur` pixels outside it. Its last row and column
  /// hold what runs along the sides.
  Entry Corner(CornerShape shape);

  /// When the sheet is full, entries come back empty until it is cleared.
  bool IsFull() const { return full_; }
  void Clear();

  Texture& Sheet() { return sheet_; }

 private:
  /// A row of entries of about one height.
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };

  Entry Add(const Coverage& coverage);
  Shelf* ShelfFor(glm::ivec2 size);

  Texture sheet_{Bitmap()};
  std::vector<Shelf> shelves_;
  std::unordered_map<std::uint64_t, Entry> glyphs_;
  std::unordered_map<std::uint64_t, Entry> corners_;
  bool full_ = false;
};

}  // namespace zv
