#pragma once

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/resources/resources.hpp"

namespace zv {

/// Something flat and unlit in the world, in its object's x and y. It reads right when seen along +z.
class WorldPicture : public Renderer {
 public:
  Color color;
  bool faceCamera = false;  ///< Turns to each camera that draws it.
  bool onTop = false;       ///< Shows through whatever stands before it.
  bool fog = true;

 protected:
  /// One unit of its x and y, in the world.
  std::pair<Vec3, Vec3> Axes(const DrawQueue& queue) const;
};

/// A sprite in the world, centred on its object.
class WorldSprite : public WorldPicture {
 public:
  Asset<Sprite> sprite;
  float height = 1;
  bool additive = false;
  bool glow = false;  ///< A soft dot in place of a sprite: a halo, or a shadow on the ground.

  void Submit(DrawQueue& queue) override;
};

/// A text in the world: signs, and the names above players.
class WorldText : public WorldPicture {
 public:
  std::string text;
  float size = 0.5f;  ///< Of the font, in the object's units.
  FontWeight weight = FontWeight::bold;
  Vec2 align{0.5f};      ///< Which point of the text lies on the object: 0 left or bottom, 1 right or top.
  bool literal = false;  ///< Markup is shown as it stands: for what players wrote.
  Color shadow{0, 0, 0, 0.45f};

  void SetText(std::string words) { text = std::move(words); }
  void Submit(DrawQueue& queue) override;

 private:
  const TextBlock& Block();

  std::string setText_;
  TypeStyle setStyle_;
  Vec2 setAlign_{0};
  Vec2 box_{0};
  TextBlock block_;
};

}  // namespace zv
