/*
 * Measures and rasterises characters with FreeType. Advance and Rasterize both ask the shared
 * Faces for a glyph, which opens font files on demand and remembers its choice for each character
 * and weight. Rasterize then sizes the chosen face, renders into FreeType's own slot and copies
 * the pixels out before another load can overwrite them.
 */
#include "engine/render/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <unordered_map>

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"

namespace zv {
namespace {

/// One for each weight, then the fallback.
constexpr std::array kFiles{"fonts/Inter-Regular.otf", "fonts/Inter-SemiBold.otf", "fonts/Inter-Bold.otf",
                            "fonts/Inter-Black.otf", "fonts/DejaVuSans.ttf"};
constexpr std::size_t kFallback = kFiles.size() - 1;
constexpr float kSubpixels = 64;  ///< FreeType counts in 64ths of a pixel.
constexpr float kAdvanceWithoutFont = 0.5f;

struct Glyph {
  FT_Face face = nullptr;
  FT_UInt index = 0;
  float advance = kAdvanceWithoutFont;
};

/// The font files, each opened when it is first needed.
class Faces {
 public:
  Faces() { FT_Init_FreeType(&library_); }
  Faces(const Faces&) = delete;
  // This also closes the faces, and runs before `bytes_` is destroyed, which they read from.
  ~Faces() { FT_Done_FreeType(library_); }

  const Glyph& Find(char32_t character, FontWeight weight) {
    const auto file = static_cast<std::size_t>(weight);
    // Failed lookups are remembered as well. References to the entries stay valid when the map
    // grows.
    const auto [entry, isNew] = glyphs_[file].try_emplace(character);
    if (isNew) entry->second = Choose(character, file);
    return entry->second;
  }

 private:
  FT_Face Face(std::size_t file) {
    // The flag is set on the first try, so a broken file is reported once and stays null from then
    // on.
    if (std::exchange(opened_[file], true)) return faces_[file];
    // FreeType reads from this memory for as long as the face is open and makes no copy, so the
    // bytes are kept as a member.
    Bytes& bytes = bytes_[file] = Resources::ReadBytes(kFiles[file]).value_or(Bytes());
    if (FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &faces_[file])) {
      faces_[file] = nullptr;
      Log::Error(std::string("Can't read the font ") + kFiles[file]);
    }
    return faces_[file];
  }

  Glyph Choose(char32_t character, std::size_t file) {
    Glyph glyph;
    for (const std::size_t candidate : {file, kFallback}) {
      FT_Face face = Face(candidate);
      if (!face) continue;
      glyph = {face, FT_Get_Char_Index(face, character)};
      // Index 0 means that the font lacks the character. If the fallback lacks it too, its glyph
      // for missing characters is used.
      if (glyph.index != 0) break;
    }
    // Unscaled, the advance is in font units: 1000 in an em of 2000 gives 0.5 font sizes. Without
    // any font the default remains.
    if (glyph.face && FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_NO_SCALE) == 0) {
      glyph.advance =
          static_cast<float>(glyph.face->glyph->advance.x) / static_cast<float>(glyph.face->units_per_EM);
    }
    return glyph;
  }

  FT_Library library_ = nullptr;
  std::array<bool, kFiles.size()> opened_{};
  std::array<Bytes, kFiles.size()> bytes_;
  std::array<FT_Face, kFiles.size()> faces_{};
  std::array<std::unordered_map<char32_t, Glyph>, kFallback> glyphs_;
};

}  // namespace

ZV_ENUM(FontWeight, regular, semibold, bold, black);

float Font::Advance(char32_t character, FontWeight weight) {
  return state<Faces>().Find(character, weight).advance;
}

Coverage Font::Rasterize(char32_t character, FontWeight weight, float pixelSize, float shift) {
  const Glyph& glyph = state<Faces>().Find(character, weight);
  // With no resolution given, FreeType assumes 72 dots an inch, so a point is a pixel: size 18.5
  // is passed as 1184.
  if (!glyph.face || FT_Set_Char_Size(glyph.face, 0, std::lround(pixelSize * kSubpixels), 0, 0)) return {};
  FT_Vector pen{std::lround(shift * kSubpixels), 0};
  FT_Set_Transform(glyph.face, nullptr, &pen);
  const FT_Error error = FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
  // The shift would stay with the face and move later glyphs, so it is dropped before the error is
  // looked at.
  FT_Set_Transform(glyph.face, nullptr, nullptr);
  if (error) return {};

  const FT_GlyphSlotRec& slot = *glyph.face->glyph;
  Coverage coverage;
  coverage.size = {slot.bitmap.width, slot.bitmap.rows};
  // FreeType gives the height of the top row above the baseline: a top of 12 with 15 rows puts the
  // bottom at -3.
  coverage.offset = {slot.bitmap_left, slot.bitmap_top - coverage.size.y};
  // Copies from the last row up, since FreeType puts the top row first. Rows may be padded, hence
  // `pitch` for the step and the width for the length.
  for (std::ptrdiff_t row = coverage.size.y - 1; row >= 0; --row) {
    const std::uint8_t* first = slot.bitmap.buffer + row * slot.bitmap.pitch;
    coverage.pixels.insert(coverage.pixels.end(), first, first + coverage.size.x);
  }
  return coverage;
}

}  // namespace zv
