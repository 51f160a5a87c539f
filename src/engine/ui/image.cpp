/*
 * Draws a box with an optional shadow, gradient, picture and border, whole or filled in part. Draw
 * skips what can't be seen and works out the filled part; DrawBody then lays shadow, body and
 * border over one another, and DrawPicture fits a texture or sprite into the body. Two areas go
 * along: `whole` says where picture and gradient lie, and `filled` how much of them shows, so a
 * half-full bar is cut off and not squeezed.
 */
#include "engine/ui/image.hpp"

#include <array>
#include <numbers>

#include "engine/core/describe.hpp"
#include "engine/render/draw_list.hpp"

namespace zv {
namespace {

Color Lit(Color color, float amount) {
  if (amount <= 0) return color;
  // White of that opacity laid over the colour, so that a clear button lights up too.
  const float alpha = amount + color.a * (1 - amount);
  // A clear colour lit by 0.16 becomes white at alpha 0.16; an opaque one stays opaque and moves
  // 0.16 of the way to white. The early return keeps `alpha` above 0 for the division.
  return Lerp(color, Color(), amount / alpha).WithAlpha(alpha);
}

/// The edges of the clockwise sector between two fractions of a turn, at most half a turn apart.
std::array<DrawList::HalfPlane, 2> Sector(Vec2 center, float from, float to) {
  const auto clockwise = [](float turns) {
    const float angle = turns * 2 * std::numbers::pi_v<float>;
    return Vec2(std::cos(angle), -std::sin(angle));
  };
  // Each half-plane keeps the side its normal points to, with the turn starting at the top. From 0
  // to 0.25 the normals are (1, 0) and (0, 1), which leaves the upper right quarter. Two
  // half-planes can't enclose more than half a turn.
  return {{{center, clockwise(from)}, {center, -clockwise(to)}}};
}

Area ScaledInto(const Area& box, Vec2 picture, Image::Scaling scaling) {
  if (scaling == Image::Scaling::stretch) return box;
  const Vec2 ratios = box.Size() / picture;
  const bool contain = scaling == Image::Scaling::contain;
  // A picture of 200 by 100 in a box of 300 by 300 has the ratios 1.5 and 3: contain makes it 300
  // by 150, cover 600 by 300. The caller cuts off what sticks out.
  const Vec2 half = picture * (contain ? std::min(ratios.x, ratios.y) : std::max(ratios.x, ratios.y)) / 2.0f;
  return {box.Center() - half, box.Center() + half};
}

void DrawSliced(DrawList& list, const Area& whole, const Area& filled, Vec2 picture, float slice,
                Paint paint) {
  // Corners keep the size of the slice unless the box is too small: with a slice of 10, a box 16
  // high gets corners 8 high, which meet in the middle and don't overlap.
  const Vec2 edge = glm::min(Vec2(slice), whole.Size() / 2.0f);
  const Vec2 share = slice / picture;
  const std::array<Vec2, 4> stops{whole.min, whole.min + edge, whole.max - edge, whole.max};
  const std::array<Vec2, 4> uvs{paint.uv.min, paint.uv.At(share), paint.uv.At(1.0f - share), paint.uv.max};
  for (std::size_t y = 0; y < 3; ++y) {
    for (std::size_t x = 0; x < 3; ++x) {
      paint.picture = {{stops[x].x, stops[y].y}, {stops[x + 1].x, stops[y + 1].y}};
      paint.uv = {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}};
      // Only the box is cut to the filled part; the picture keeps the full area of its piece, so
      // the texture isn't squeezed.
      list.AddBox(paint.picture.Within(filled), {}, paint);
    }
  }
}

}  // namespace

ZV_DESCRIBE(Graphic, Widget) {
  ZV_FIELDS(color, blocksInput);
  type.Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha);
}

ZV_ENUM(Image::Scaling, contain, cover, stretch);
ZV_ENUM(Image::Fill, horizontal, vertical, radial);

ZV_DESCRIBE(Image, Graphic) {
  ZV_FIELDS(sprite, texture, scaling, slice, radius, gradient, sideways, border, borderColor, shadow,
            shadowBlur, shadowOffset, fillAmount, fill);
  ZV_OPERATIONS(SetSprite);
}

void Image::Draw(DrawList& list, const Area& area) {
  const float amount = Clamp01(fillAmount);
  // The shadow can reach into view while the box is outside it. Blur plus the length of the offset
  // covers it in every direction.
  const Area reach = area.Grown(shadow.a > 0 ? shadowBlur + glm::length(shadowOffset) : 0);
  if (amount <= 0 || area.Empty() || list.pen.toScreen.Around(reach).Within(list.pen.clip).Empty()) return;
  if (amount == 1) return DrawBody(list, area, area);
  if (fill != Fill::radial) {
    return DrawBody(list, area,
                    {area.min, area.At(fill == Fill::horizontal ? Vec2(amount, 1) : Vec2(1, amount))});
  }
  // A sector spans at most half a turn, so more takes two passes: 0.75 is drawn from 0 to 0.5 and
  // then from 0.5 to 0.75.
  for (const float from : {0.0f, 0.5f}) {
    if (amount <= from) break;
    const auto cuts = Sector(area.Center(), from, std::min(amount, from + 0.5f));
    list.pen.cuts = cuts;
    DrawBody(list, area, area);
    // The pen is shared with the object's other widgets, which must not be cut as well.
    list.pen.cuts = {};
  }
}

void Image::DrawBody(DrawList& list, const Area& whole, const Area& filled) const {
  Paint paint;
  if (shadow.a > 0) {
    paint.color = shadow;
    // Lies beneath the rest. Its corners are at least as round as the blur is wide.
    list.AddBox(filled.Moved(shadowOffset), {std::max(radius, shadowBlur), 0, shadowBlur}, paint);
  }
  paint.color = Lit(color, highlight);
  if (gradient) {
    paint.fadeTo = Lit(*gradient, highlight);
    // The gradient runs from the top left corner down to the bottom left one, or sideways to the
    // top right one.
    paint.fadeStart = whole.At({0, 1});
    paint.fadeEnd = sideways ? whole.max : whole.min;
  }
  if (texture || sprite) {
    DrawPicture(list, whole, filled, paint);
  } else {
    list.AddBox(filled, {radius}, paint);
  }
  if (border <= 0) return;
  Paint outline;
  outline.color = borderColor;
  list.AddBox(filled, {radius, border}, outline);
}

void Image::DrawPicture(DrawList& list, const Area& whole, const Area& filled, Paint paint) const {
  const Vec2 pixels = texture ? texture->Size() : sprite->size;
  paint.texture = texture ? texture.Get() : &sprite->sheet->Premultiplied();
  // A texture of its own is flipped: the bottom of the box takes v = 1 and the top v = 0.
  paint.uv = texture ? Area{{0, 1}, {1, 0}} : sprite->Uv();
  // Slicing takes the place of `scaling`, and leaves the corner radius out.
  if (slice > 0) return DrawSliced(list, whole, filled, pixels, slice, paint);
  paint.picture = ScaledInto(whole, pixels, scaling);
  if (scaling != Scaling::contain && sprite && !texture) {
    // A picture that reaches the box's edge must not blend with its neighbours on the sheet.
    const Vec2 halfPixel = 0.5f / pixels;
    // Half a pixel is cut from each side: for a sprite 64 pixels wide the range shrinks to about
    // 0.008 to 0.992, the centres of its outermost pixels.
    paint.uv = {paint.uv.At(halfPixel), paint.uv.At(1.0f - halfPixel)};
  }
  list.AddBox(paint.picture.Within(filled), {radius}, paint);
}

ZV_DESCRIBE(Icon, Image) {}

void Icon::Draw(DrawList& list, const Area& area) {
  // A blank icon shows nothing at all, not even its shadow or border.
  if (!IsBlank()) Image::Draw(list, area);
}

}  // namespace zv
