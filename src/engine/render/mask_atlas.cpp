/*
 * Packs the coverage of glyphs and box corners into one single-channel sheet and remembers where
 * each one went. Glyph and Corner look up a key and rasterise only what is new; Add finds room on
 * a shelf, copies the pixels in and returns their place. When there is no room the atlas is marked
 * full, and Clear starts again with a blank sheet, after which entries handed out earlier no
 * longer hold.
 */
#include "engine/render/mask_atlas.hpp"

namespace zv {
namespace {

constexpr int kSolidSide = 4;
constexpr int kShelfStep = 8;
constexpr int kGap = 1;
constexpr float kSizeSteps = 4;  ///< Glyph sizes are rounded to quarters of a pixel.

/// The last two rows and columns are alike, so that filtering between them stays clean.
Coverage RasterizeCorner(CornerShape shape) {
  // The corner's own extent plus the fade outside the box: radius 8 with blur 4 reaches 12 pixels,
  // so the side is 14.
  const int reach = std::max({shape.radius, shape.border, shape.blur}) + shape.blur;
  const int side = reach + 2;
  const auto radius = static_cast<float>(shape.radius);
  // Without blur the edge is one pixel wide: half covered at distance 0, fully at -0.5.
  const float fade = std::max(0.5f, static_cast<float>(shape.blur));
  const auto inside = [&](float distance) {
    return shape.blur > 0 ? glm::smoothstep(-fade, fade, -distance) : Clamp01(fade - distance);
  };
  Coverage coverage{{side, side}, {}, {}};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Distance is negative inside the box. With radius 4 and no blur, pixel (0, 0) is 0.95
      // outside and stays empty, while (4, 4) is 4.5 inside and is full.
      const Vec2 out = radius - (Vec2(x - shape.blur, y - shape.blur) + 0.5f);
      const float distance =
          glm::length(glm::max(out, 0.0f)) + std::min(std::max(out.x, out.y), 0.0f) - radius;
      // The same shape drawn in by the border; taking it away leaves the outline.
      const float hole = shape.border > 0 ? inside(distance + static_cast<float>(shape.border)) : 0;
      coverage.pixels.push_back(static_cast<std::uint8_t>(std::lround((inside(distance) - hole) * 255)));
    }
  }
  return coverage;
}

}  // namespace

MaskAtlas::MaskAtlas() {
  Clear();
}

void MaskAtlas::Clear() {
  sheet_.Replace(Bitmap(kSide, kSide, 1));
  shelves_.clear();
  glyphs_.clear();
  corners_.clear();
  full_ = false;
  // Must be the first entry, so that it lies at pixels 1 to 4, where kSolid points.
  Add({{kSolidSide, kSolidSide}, {}, Bytes(std::size_t{kSolidSide} * kSolidSide, 255)});
}

MaskAtlas::Entry MaskAtlas::Glyph(char32_t character, FontWeight weight, float pixelSize, int quarter) {
  const auto steps = static_cast<std::uint64_t>(std::lround(pixelSize * kSizeSteps));
  // The quarter has the lowest two bits, so it must be from 0 to 3.
  const std::uint64_t key = steps << 40 | std::uint64_t{character} << 8 |
                            static_cast<std::uint64_t>(weight) << 2 | static_cast<std::uint64_t>(quarter);
  const auto [entry, isNew] = glyphs_.try_emplace(key);
  if (isNew) {
    const float size = static_cast<float>(steps) / kSizeSteps;
    // Drawn at the rounded size, 12.25 for 12.3, so the result doesn't depend on which size asked
    // first. An empty result is remembered too, until Clear.
    entry->second = Add(Font::Rasterize(character, weight, size, static_cast<float>(quarter) / 4));
  }
  return entry->second;
}

MaskAtlas::Entry MaskAtlas::Corner(CornerShape shape) {
  const auto key = static_cast<std::uint64_t>(shape.radius) << 40 |
                   static_cast<std::uint64_t>(shape.border) << 20 | static_cast<std::uint64_t>(shape.blur);
  const auto [entry, isNew] = corners_.try_emplace(key);
  if (isNew) entry->second = Add(RasterizeCorner(shape));
  return entry->second;
}

MaskAtlas::Shelf* MaskAtlas::ShelfFor(glm::ivec2 size) {
  // Rounded up to a multiple of 8, so that 17 becomes 24 and glyphs of similar height share a
  // shelf.
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (Shelf& shelf : shelves_) {
    if (shelf.height == height && shelf.used + size.x <= kSide) return &shelf;
  }
  const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  if (y + height > kSide || size.x > kSide) return nullptr;
  return &shelves_.emplace_back(Shelf{y, height, 0});
}

MaskAtlas::Entry MaskAtlas::Add(const Coverage& coverage) {
  if (coverage.pixels.empty()) return {};
  Shelf* shelf = ShelfFor(coverage.size + 2 * kGap);
  if (!shelf) {
    full_ = true;
    return {};
  }
  const glm::ivec2 at(shelf->used + kGap, shelf->y + kGap);
  // Room was asked for a gap on both sides, but neighbours share one, so only one is used up. It
  // keeps filtering from picking up the next entry.
  shelf->used += coverage.size.x + kGap;
  Bitmap patch(coverage.size.x, coverage.size.y, 1);
  patch.pixels = coverage.pixels;
  sheet_.Update(at.x, at.y, patch);
  const Area uv{Vec2(at) / float{kSide}, Vec2(at + coverage.size) / float{kSide}};
  return {uv, Vec2(coverage.size), Vec2(coverage.offset)};
}

}  // namespace zv
