#pragma once

#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/widget.hpp"

namespace zv {

struct Paint;

/// Base of what is seen: images and texts.
class Graphic : public Widget {
 public:
  Color color;
  bool blocksInput = false;

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  bool TakesHits() const override { return blocksInput; }
};

/// A box in a colour or gradient, with rounded corners, border and shadow; or a picture in that box.
class Image : public Graphic {
 public:
  /// How a picture meets a box of other proportions.
  enum class Scaling { contain, cover, stretch };
  /// How a partly filled image grows: from the left, from the bottom, or clockwise from the top.
  enum class Fill { horizontal, vertical, radial };

  Image() { blocksInput = true; }

  Asset<Sprite> sprite;
  /// Shown in place of the sprite: a camera's picture or a video frame.
  Asset<Texture> texture;
  Scaling scaling = Scaling::contain;
  float slice = 0;  ///< Above 0, this many pixels at each edge of the sprite keep their size.
  float radius = 0;
  std::optional<Color> gradient;  ///< `color` fades to this, towards the bottom.
  bool sideways = false;          ///< The gradient runs to the right.
  float border = 0;
  Color borderColor;
  Color shadow{0, 0, 0, 0};
  float shadowBlur = 24;
  Vec2 shadowOffset{0, -8};
  float fillAmount = 1;
  Fill fill = Fill::horizontal;
  /// How far it is lit up towards white; its control sets this.
  float highlight = 0;

  void SetSprite(Asset<Sprite> picture) { sprite = std::move(picture); }
  void Draw(DrawList& list, const Area& area) override;

 private:
  void DrawBody(DrawList& list, const Area& whole, const Area& filled) const;
  void DrawPicture(DrawList& list, const Area& whole, const Area& filled, Paint paint) const;
};

/// An image that is only its picture: fingers pass through, and without a picture it shows nothing.
class Icon final : public Image {
 public:
  Icon() { blocksInput = false; }

  bool IsBlank() const override { return !texture && !sprite; }
  void Draw(DrawList& list, const Area& area) override;
};

}  // namespace zv
