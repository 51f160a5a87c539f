#pragma once

#include <span>

#include "engine/render/mask_atlas.hpp"
#include "engine/render/text_layout.hpp"

namespace zv {

/// What a shape is filled with: a colour or a gradient, and perhaps a picture that it tints.
struct Paint {
  Color color;
  std::optional<Color> fadeTo;
  Vec2 fadeStart{0};
  Vec2 fadeEnd{0};
  Texture* texture = nullptr;  ///< Read as premultiplied.
  Area picture;                ///< Where `uv` lies in the plane.
  Area uv;
};

/// The outline of a box, in the units of its plane.
struct BoxShape {
  float radius = 0;
  float border = 0;  ///< Above 0, only the border is filled.
  float blur = 0;
};

/// Flat shapes as batches of triangles in screen pixels, in the order that they were added.
/// Clipping is done here, so a scrolled list costs no extra batch. Needs no GL context.
class DrawList {
 public:
  struct Vertex {
    Vec2 position;
    Vec2 mask;  ///< On the mask atlas.
    Vec2 uv;
    glm::u8vec4 color;  ///< Premultiplied.
  };
  /// A run of indices that is drawn in one call.
  struct Batch {
    Texture* texture = nullptr;
    bool masked = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };
  /// Of a plane, only the points p with dot(p - point, normal) >= 0.
  struct HalfPlane {
    Vec2 point;
    Vec2 normal;
  };
  /// Applies to the shapes that follow.
  struct Pen {
    Placement toScreen;
    Area clip{Vec2(-kUnbounded), Vec2(kUnbounded)};  ///< In screen pixels.
    float alpha = 1;
    float pixelsPerUnit = 1;  ///< How finely glyphs and corners are rasterised.
    std::span<const HalfPlane> cuts;
  };

  /// Drops the shapes; the mask atlas too when it ran full.
  void Clear();
  void AddBox(Area area, const BoxShape& shape, const Paint& paint);
  /// `corner` is the bottom left of the text's box. With `plain`, the colours of the markup are ignored.
  void AddText(const TextBlock& block, Vec2 corner, Color color, bool plain = false);

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<Batch>& Batches() const { return batches_; }

  Pen pen;
  MaskAtlas masks;

 private:
  /// Whether one unit of the plane is exactly `pixelsPerUnit` upright pixels.
  bool IsPixelAligned() const;
  Vec2 Snap(Vec2 point) const;
  void AddLetter(const PlacedLetter& placed, float size, Vec2 corner, const Paint& paint);
  void AddSolid(const Area& area, const Paint& paint);
  void AddQuad(const Area& area, const Area& mask, bool masked, const Paint& paint);
  void ClipOutline();

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
  std::vector<Vec2> outline_;  ///< Of the quad being added.
};

}  // namespace zv
