/*
 * Turns boxes and text into triangles, clipped on the CPU and grouped into batches. AddBox and
 * AddText break their shapes into quads, with shapes for corners and letters taken from the mask
 * atlas, and each quad ends in AddQuad, which cuts it, picks its batch and writes its vertices.
 * The pen is read at the moment a shape is added, so it has to be set first. Outlines stay in the
 * units of the plane until the vertices are written, which lets mask and picture coordinates be
 * worked out after cutting.
 */
#include "engine/render/draw_list.hpp"

#include <array>

namespace zv {
namespace {

/// A plain quad of more pixels than this is worth a batch that reads no mask.
constexpr float kLargeQuad = 8000;
/// Larger glyphs and corners are stretched from these sizes.
constexpr float kLargestGlyph = 280;
constexpr float kLargestCorner = 448;
/// Above this size corners share masks, so that a growing circle doesn't fill the atlas.
constexpr float kLargestExactCorner = 64;
constexpr float kCornerStep = 32;
/// Below this size whole pixels would space the letters unevenly.
constexpr float kLargestSubpixelGlyph = 40;
constexpr float kStrikeHeight = 0.31f;
constexpr float kStrikeThickness = 0.08f;

/// Keeps the side of a convex outline on which `distance` is not negative.
template <class Distance>
void Cut(std::vector<Vec2>& outline, Distance distance) {
  // The new outline is appended behind the old one, which is erased at the end, so no second
  // buffer is needed. An outline wholly on the wrong side ends up empty.
  const std::size_t count = outline.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 from = outline[i];
    const Vec2 to = outline[(i + 1) % count];
    const float a = distance(from);
    const float b = distance(to);
    if (a >= 0) outline.push_back(from);
    // The edge crosses the line where the distance is 0: with a = 2 and b = -6, a quarter of the
    // way along. The signs differ here, so a - b is never 0.
    if ((a < 0) != (b < 0)) outline.push_back(from + (to - from) * (a / (a - b)));
  }
  outline.erase(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(count));
}

Vec2 MapPoint(Vec2 point, const Area& from, const Area& to) {
  return to.At((point - from.min) / from.Size());
}

glm::u8vec4 Pack(Color color, float alpha) {
  // Colours are multiplied by their alpha here, as the blending of premultiplied colours expects.
  // White at half alpha becomes 128 in all four channels.
  const float a = Clamp01(color.a * alpha) * 255;
  const auto channel = [a](float value) { return static_cast<std::uint8_t>(Clamp01(value) * a + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(1)};
}

Color ColorAt(const Paint& paint, Vec2 point) {
  // Needs `fadeTo` to be set and the two ends of the fade to differ, since the squared length
  // between them is the divisor.
  const Vec2 along = paint.fadeEnd - paint.fadeStart;
  return Lerp(paint.color, *paint.fadeTo, glm::dot(point - paint.fadeStart, along) / glm::dot(along, along));
}

/// How many mask pixels a unit of the corner gets.
float CornerDensity(const BoxShape& shape, float pixelsPerUnit) {
  const float reach = std::max({shape.radius, shape.border, shape.blur}) + shape.blur;
  const float pixels = reach * pixelsPerUnit;
  if (pixels <= kLargestExactCorner) return pixelsPerUnit;
  // Rounds up to a step of 32 pixels: a reach of 50 units at 2 pixels each is 100 pixels, which
  // becomes 128, or 2.56 a unit. Past the largest corner the density falls instead, and the mask
  // is stretched.
  return std::min(std::ceil(pixels / kCornerStep) * kCornerStep, kLargestCorner) / reach;
}

}  // namespace

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  pen = {};
  // Masks otherwise outlive the shapes, so that the next list can reuse them.
  if (masks.IsFull()) masks.Clear();
}

bool DrawList::IsPixelAligned() const {
  const Placement& place = pen.toScreen;
  return place.IsUpright() && place.x.x == pen.pixelsPerUnit && place.y.y == pen.pixelsPerUnit;
}

Vec2 DrawList::Snap(Vec2 point) const {
  // Dividing by `pixelsPerUnit` undoes the placement only when IsPixelAligned holds, so callers
  // check that first.
  return (glm::floor(pen.toScreen(point) + 0.5f) - pen.toScreen.origin) / pen.pixelsPerUnit;
}

void DrawList::AddBox(Area area, const BoxShape& wanted, const Paint& paint) {
  if (area.Empty() || std::max(paint.color.a, paint.fadeTo ? paint.fadeTo->a : 0) <= 0) return;
  if (IsPixelAligned()) {
    const Vec2 min = Snap(area.min);
    // A side thinner than a pixel is kept one pixel wide, so thin lines don't vanish when both
    // edges round to the same place.
    area = {min, glm::max(Snap(area.max), min + 1 / pen.pixelsPerUnit)};
  }
  const float half = std::min(area.Size().x, area.Size().y) / 2;
  const BoxShape shape{std::clamp(wanted.radius, 0.0f, half), std::clamp(wanted.border, 0.0f, half),
                       std::clamp(wanted.blur, 0.0f, half)};
  if (shape.radius == 0 && shape.border == 0 && shape.blur == 0) return AddSolid(area, paint);

  const float density = CornerDensity(shape, pen.pixelsPerUnit);
  const auto pixels = [density](float units) {
    // A radius, border or blur above 0 keeps at least one pixel, so rounding can't turn a border
    // into a filled box.
    return units > 0 ? std::max(1, RoundToInt(units * density)) : 0;
  };
  const CornerShape corner{pixels(shape.radius), pixels(shape.border), pixels(shape.blur)};
  const MaskAtlas::Entry entry = masks.Corner(corner);
  if (entry.uv.Empty()) return;

  // The blur spreads outwards, so the quads must reach past the box by its width.
  area = area.Grown(static_cast<float>(corner.blur) / density);
  const float texel = 1.0f / MaskAtlas::kSide;
  // Leaves out the last two texels of the mask, which the straight sides need. In a small box the
  // corners meet in the middle.
  const Vec2 reach = glm::min((entry.size - 2.0f) / density, area.Size() / 2.0f);
  const Vec2 inner = entry.uv.max - 2 * texel;
  const Vec2 side = entry.uv.max - texel;
  // Three bands along each axis: a corner, the straight side, the mirrored corner.
  const std::array<Vec2, 4> stops{area.min, area.min + reach, area.max - reach, area.max};
  // One corner mask serves all four: the last band runs backwards and mirrors it, while the middle
  // band reads a single line of texels however long the side is.
  const std::array<Area, 3> bands{Area{entry.uv.min, inner}, Area{side, side}, Area{inner, entry.uv.min}};
  for (std::size_t y = 0; y < 3; ++y) {
    for (std::size_t x = 0; x < 3; ++x) {
      if (x == 1 && y == 1) continue;
      AddQuad({{stops[x].x, stops[y].y}, {stops[x + 1].x, stops[y + 1].y}},
              {{bands[x].min.x, bands[y].min.y}, {bands[x].max.x, bands[y].max.y}}, true, paint);
    }
  }
  if (corner.border == 0) AddSolid({stops[1], stops[2]}, paint);
}

void DrawList::AddText(const TextBlock& block, Vec2 corner, Color color, bool plain) {
  // Letters are tested by their pen position alone, so the margin of two font sizes keeps those
  // that reach into the clip from outside.
  const Area screen = pen.clip.Grown(block.size * 2 * pen.pixelsPerUnit);
  Paint paint;
  for (const PlacedLetter& placed : block.letters) {
    if (!screen.Contains(pen.toScreen(corner + placed.pen))) continue;
    const Letter& letter = placed.letter;
    paint.color = letter.color && !plain ? letter.color->WithAlpha(letter.color->a * color.a) : color;
    if (letter.character != ' ') AddLetter(placed, block.size, corner, paint);
    // Spaces are struck too, which keeps the line unbroken between words.
    if (!letter.struck) continue;
    const Vec2 start = corner + placed.pen + Vec2(0, kStrikeHeight * block.size);
    AddBox({start, start + Vec2(letter.advance, kStrikeThickness) * block.size}, {}, paint);
  }
}

void DrawList::AddLetter(const PlacedLetter& placed, float size, Vec2 corner, const Paint& paint) {
  // At size 200 with 2 pixels a unit, 400 pixels are capped at 280, and `unit` below stretches the
  // glyph back to its full size.
  const float pixelSize = std::min(size * pen.pixelsPerUnit, kLargestGlyph);
  Vec2 at = corner + placed.pen + Vec2(placed.letter.inset * size, 0);
  int quarter = 0;
  if (IsPixelAligned()) {
    // Small letters go to the nearest quarter of a pixel: 10.3 plus 0.125 gives pixel 10 and
    // quarter 1, while 10.95 gives pixel 11 and quarter 0. Large ones go to the nearest whole
    // pixel.
    const Vec2 pixel = pen.toScreen(at) + Vec2(pixelSize < kLargestSubpixelGlyph ? 0.125f : 0.5f, 0.5f);
    const Vec2 whole = glm::floor(pixel);
    if (pixelSize < kLargestSubpixelGlyph) quarter = static_cast<int>((pixel.x - whole.x) * 4) & 3;
    at = (whole - pen.toScreen.origin) / pen.pixelsPerUnit;
  }
  const auto glyph = masks.Glyph(placed.letter.character, placed.letter.weight, pixelSize, quarter);
  const float unit = size / pixelSize;
  AddQuad({at + glyph.offset * unit, at + (glyph.offset + glyph.size) * unit}, glyph.uv, true, paint);
}

void DrawList::AddSolid(const Area& area, const Paint& paint) {
  const float pixels = area.Size().x * area.Size().y * std::abs(pen.toScreen.Determinant());
  // A small quad joins a masked batch by reading the atlas's solid spot, which saves a draw call.
  // One of 100 by 50 pixels may join; one of 100 by 100 doesn't.
  const bool joins = !batches_.empty() && batches_.back().texture == paint.texture && batches_.back().masked;
  AddQuad(area, {MaskAtlas::kSolid, MaskAtlas::kSolid}, joins && pixels < kLargeQuad, paint);
}

void DrawList::ClipOutline() {
  for (int axis = 0; axis < 2; ++axis) {
    if (std::isfinite(pen.clip.min[axis])) {
      // The distance is measured on the screen but the points stay in the plane, so this also
      // works for turned planes.
      Cut(outline_, [&](Vec2 point) { return pen.toScreen(point)[axis] - pen.clip.min[axis]; });
    }
    if (std::isfinite(pen.clip.max[axis])) {
      Cut(outline_, [&](Vec2 point) { return pen.clip.max[axis] - pen.toScreen(point)[axis]; });
    }
  }
}

void DrawList::AddQuad(const Area& area, const Area& mask, bool masked, const Paint& paint) {
  if (area.Empty()) return;
  const Area bounds = pen.toScreen.Around(area);
  const Area visible = bounds.Within(pen.clip);
  if (visible.Empty()) return;
  outline_.assign({area.min, {area.max.x, area.min.y}, area.max, {area.min.x, area.max.y}});
  if (visible != bounds) ClipOutline();
  for (const HalfPlane& cut : pen.cuts) {
    Cut(outline_, [&](Vec2 point) { return glm::dot(point - cut.point, cut.normal); });
  }
  // Cuts can leave nothing, and fewer than three corners make no triangle.
  if (outline_.size() < 3) return;

  // Only the latest batch can be extended; joining an earlier one would change the order in which
  // shapes cover each other.
  if (batches_.empty() || batches_.back().texture != paint.texture || batches_.back().masked != masked) {
    batches_.push_back({paint.texture, masked, static_cast<std::uint32_t>(indices_.size())});
  }
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  const glm::u8vec4 flat = Pack(paint.color, pen.alpha);
  for (const Vec2 point : outline_) {
    // The mask is mapped from this quad, but the picture from `paint.picture`, so one picture runs
    // on across all the quads of a box.
    vertices_.push_back({pen.toScreen(point), MapPoint(point, area, mask),
                         paint.texture ? MapPoint(point, paint.picture, paint.uv) : Vec2(0),
                         paint.fadeTo ? Pack(ColorAt(paint, point), pen.alpha) : flat});
  }
  // A fan from the first corner, which is right because cutting keeps the outline convex: five
  // corners give three triangles.
  for (std::uint32_t i = 2; i < outline_.size(); ++i) {
    indices_.insert(indices_.end(), {first, first + i - 1, first + i});
    batches_.back().indexCount += 3;
  }
}

}  // namespace zv
