#pragma once

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace zv {

class Camera;
struct Sprite;

/// One slot of a mesh at a place in the world.
struct MeshDraw {
  const Mesh* mesh = nullptr;
  int slot = 0;
  const Material* material = nullptr;
  Mat4 matrix{1};
  Color tint;
  int lightmapIndex = -1;
  Vec4 lightmapScaleOffset{1, 1, 0, 0};
  bool usesProbes = true;
  Vec3 center{0};
  float distance = 0;
};

/// How flat, unlit pictures in the world are drawn.
struct QuadStyle {
  enum class Fill {
    picture,  ///< The texture is premultiplied.
    coverage,
    glow,  ///< No texture: a soft dot.
    solid,
  };

  Fill fill = Fill::picture;
  Texture* texture = nullptr;
  bool additive = false;
  bool onTop = false;  ///< Shows through whatever stands before it.
  bool fog = true;

  /// Takes the sprite's sheet as its picture, and returns where the sprite lies on it.
  Vec4 Show(const Sprite& sprite);
};

/// A corner of such a picture.
struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  PackedColor color;
};

/// A run of quads in one style.
struct QuadDraw {
  QuadStyle style;
  std::size_t firstIndex = 0;
  std::size_t indexCount = 0;
  float distance = 0;
};

/// What one camera is about to draw. What it points to must last until the camera has drawn.
class DrawQueue {
 public:
  /// Empties the queue for a camera.
  void Begin(const Camera& camera);

  bool SeesLayer(int layer) const { return (layerMask_ >> (layer & 31) & 1) != 0; }
  bool Sees(const MeshBounds& bounds) const;
  Vec3 Eye() const { return eye_; }
  /// The camera's rotation: what is turned like this faces it.
  Quat Facing() const { return facing_; }

  void Add(MeshDraw draw, const MeshBounds& bounds);
  /// Starts a run of quads, which is sorted among translucent things as one thing at `center`.
  void BeginQuads(const QuadStyle& style, Vec3 center);
  /// `right` and `up` reach from the centre to the sides; `uv` is left, top, right, bottom.
  void AddQuad(Vec3 center, Vec3 right, Vec3 up, Vec4 uv, Color color);
  /// Opaque things nearest first, so that hidden pixels are never shaded; the rest farthest first.
  void Sort();

  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> translucent;
  std::vector<QuadDraw> quads;
  std::vector<QuadVertex> quadVertices;
  std::vector<std::uint32_t> quadIndices;

 private:
  std::array<Vec4, 6> planes_{};
  Vec3 eye_{0};
  Quat facing_ = kNoRotation;
  std::uint32_t layerMask_ = 0;
};

}  // namespace zv
