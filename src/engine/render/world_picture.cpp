/*
 * Draws sprites and texts as flat quads that stand in the world. Submit gets two world axes from
 * Axes, opens a batch with BeginQuads and then adds quads to it, each as a centre and two half
 * extents. Texts are laid out once in glyph pixels and scaled to world units at each Submit, so
 * moving or resizing one needs no new layout. All texts share one GlyphSheet, which rasterises a
 * character when it is first asked for.
 */
#include "engine/render/world_picture.hpp"

#include "engine/core/describe.hpp"
#include "engine/render/draw_queue.hpp"

namespace zv {
namespace {

/// Letters in the world are seen at every size, so each is rasterised once, this large, and filtered.
constexpr float kGlyphPixels = 80;
constexpr int kSheetSide = 1024;
constexpr int kGlyphGap = 8;  // Keeps neighbours apart in the smaller mipmaps.
// 3.2 pixels to the right and 4 down, in layout pixels, so the shadow's distance grows with the
// text.
constexpr Vec2 kShadowOffset = Vec2(0.04f, -0.05f) * kGlyphPixels;

/// The glyphs of all world texts. When it runs full it starts again; texts ask for theirs in every frame.
class GlyphSheet {
 public:
  struct Glyph {
    Vec4 uv{0};
    Vec2 center{0};  ///< From the pen.
    Vec2 half{0};
  };

  // Returns a copy, because a later Add may clear the map. The entry is stored after Add for the
  // same reason. A character without pixels is stored too, as an empty glyph, and so is not
  // rasterised again.
  Glyph Find(char32_t character, FontWeight weight) {
    const auto key = std::pair(character, weight);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    const Glyph glyph = Add(Font::Rasterize(character, weight, kGlyphPixels, 0));
    return glyphs_[key] = glyph;
  }

  Texture texture{Bitmap(kSheetSide, kSheetSide, 1), {.mipmaps = true}};

 private:
  Glyph Add(const Coverage& coverage) {
    if (coverage.pixels.empty()) return {};
    // Half of the gap lies on each side: a glyph of 40 by 50 takes 48 by 58, and its pixels start
    // 4 in from the corner.
    const glm::ivec2 room = coverage.size + kGlyphGap;
    // Glyphs fill rows from left to right. A new row starts below the tallest glyph so far, which
    // rowEnd_ tracks.
    if (next_.x + room.x > kSheetSide) next_ = {0, rowEnd_};
    if (next_.y + room.y > kSheetSide) {
      texture.Replace(Bitmap(kSheetSide, kSheetSide, 1));
      // The stored uvs point into the picture that was just wiped, so they have to go with it.
      glyphs_.clear();
      next_ = {0, rowEnd_ = 0};
    }
    Bitmap patch(coverage.size.x, coverage.size.y, 1);
    patch.pixels = coverage.pixels;
    texture.Update(next_.x + kGlyphGap / 2, next_.y + kGlyphGap / 2, patch);

    // Coverage has its bottom row first, so the glyph stands on its head in the sheet.
    const Vec4 uv =
        Vec4(next_.x, next_.y + room.y, next_.x + room.x, next_.y) / static_cast<float>(kSheetSide);
    rowEnd_ = std::max(rowEnd_, next_.y + room.y);
    next_.x += room.x;
    // The quad spans the gap as well, to match the uv. With an offset of (3, -2) and a size of 40
    // by 50, the centre is (23, 23) and the half extent (24, 29).
    return {uv, Vec2(coverage.offset) + Vec2(coverage.size) / 2.0f, Vec2(room) / 2.0f};
  }

  std::map<std::pair<char32_t, FontWeight>, Glyph> glyphs_;
  glm::ivec2 next_{0};
  int rowEnd_ = 0;
};

}  // namespace

// The matrix columns carry rotation and scale. Facing the camera keeps only their lengths, so the
// object's rotation is dropped and a negative scale no longer mirrors the picture.
std::pair<Vec3, Vec3> WorldPicture::Axes(const DrawQueue& queue) const {
  const Vec3 x = object->WorldMatrix()[0];
  const Vec3 y = object->WorldMatrix()[1];
  if (!faceCamera) return {x, y};
  return {queue.Facing() * kRight * glm::length(x), queue.Facing() * kUp * glm::length(y)};
}

void WorldSprite::Submit(DrawQueue& queue) {
  if (color.a <= 0 || (!glow && !sprite)) return;
  QuadStyle style{.fill = QuadStyle::Fill::glow, .additive = additive, .onTop = onTop, .fog = fog};
  const Vec4 uv = glow ? Vec4(0, 0, 1, 1) : style.Show(*sprite);
  // The lower bound of 1 keeps the division by shape.y below from meeting zero.
  const Vec2 shape = glow ? Vec2(1) : Vec2(glm::max(sprite->size, 1));
  const auto [x, y] = Axes(queue);
  queue.BeginQuads(style, object->Position());
  // Height sets the size and the sprite's proportions give the width: 200 by 100 pixels at height
  // 1 make half extents of 1 and 0.5, in units of the axes.
  queue.AddQuad(object->Position(), x * (height / 2 * shape.x / shape.y), y * (height / 2), uv, color);
}

// Lays the text out again only when the words, style or alignment differ from the last time.
// Submit returns early on an empty text, so the first call always differs from the empty setText_.
const TextBlock& WorldText::Block() {
  const TypeStyle style{.weight = weight, .literal = literal};
  if (text == setText_ && style == setStyle_ && align == setAlign_) return block_;
  setText_ = text;
  setStyle_ = style;
  setAlign_ = align;
  const std::vector<Letter> letters = ShapeText(text, style);
  TextFrame frame{.size = kGlyphPixels, .minSize = kGlyphPixels, .align = align, .wrap = false};
  box_ = frame.box = MeasureText(letters, frame);
  return block_ = LayOutText(letters, frame);
}

void WorldText::Submit(DrawQueue& queue) {
  if (text.empty() || color.a <= 0) return;
  const TextBlock& block = Block();
  const auto axes = Axes(queue);
  // From layout pixels to the object's units: at size 0.5 a pixel is 0.00625, and a line of 160
  // pixels is 1 unit wide.
  const Vec3 x = axes.first * (size / kGlyphPixels);
  const Vec3 y = axes.second * (size / kGlyphPixels);
  const Vec3 origin = object->Position();
  // A whole box to each side and not half, since align may put any point of the text, even a
  // corner, on the object.
  const Vec3 reach = glm::abs(x) * box_.x + glm::abs(y) * box_.y;
  if (!queue.Sees({origin - reach, origin + reach})) return;

  auto& sheet = state<GlyphSheet>();
  const auto addLetters = [&](Vec2 shift, Color plain, bool useMarkup) {
    for (const auto& [letter, pen] : block.letters) {
      const GlyphSheet::Glyph glyph = sheet.Find(letter.character, letter.weight);
      const Vec2 center = pen + glyph.center + shift - box_ * align;
      // Markup replaces the colour but not the fading: its alpha is multiplied by that of the
      // whole text.
      const Color own =
          useMarkup && letter.color ? letter.color->WithAlpha(letter.color->a * plain.a) : plain;
      queue.AddQuad(origin + x * center.x + y * center.y, x * glyph.half.x, y * glyph.half.y, glyph.uv, own);
    }
  };
  queue.BeginQuads({.fill = QuadStyle::Fill::coverage, .texture = &sheet.texture, .onTop = onTop, .fog = fog},
                   origin);
  if (shadow.a > 0) addLetters(kShadowOffset, shadow.WithAlpha(shadow.a * color.a), false);
  addLetters(Vec2(0), color, true);
}

ZV_DESCRIBE(WorldPicture, Renderer) {
  ZV_FIELDS(color, faceCamera, onTop, fog);
}

ZV_DESCRIBE(WorldSprite, WorldPicture) {
  ZV_FIELDS(sprite, height, additive, glow);
  type.Operation("SetSprite", [](WorldSprite& picture, Asset<Sprite> sprite) { picture.sprite = sprite; });
}

ZV_DESCRIBE(WorldText, WorldPicture) {
  ZV_FIELDS(text, size, weight, align, literal, shadow);
  ZV_OPERATIONS(SetText);
}

}  // namespace zv
