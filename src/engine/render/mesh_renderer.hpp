#pragma once

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shape.hpp"

namespace zv {

/// Shows a model, or its own `parts`, or else a box of size 1, with one material for each slot.
class MeshRenderer : public Renderer {
 public:
  Asset<Model> model;
  std::vector<Shape> parts;                ///< Read when it is first drawn.
  std::vector<Asset<Material>> materials;  ///< A slot without one wears the last.
  Color tint;                              ///< Multiplies all of them; free to animate.

  int lightmapIndex = -1;  ///< Into the scene's lightmaps; -1 for none.
  /// Lightmaps lie over the world as seen from above: (u, v) = (x, z) * the first two + the last two.
  Vec4 lightmapScaleOffset{1, 1, 0, 0};

  /// The material's name in a slot; empty when there is no such slot.
  std::string MaterialName(int slot) const;
  /// Adds slots as needed.
  void SetMaterial(int slot, Asset<Material> material);
  bool IsStaticallyBatched() const { return batched_; }
  /// The triangles that it shows, in its object's space.
  const std::shared_ptr<const Mesh>& SharedMesh();

  void Submit(DrawQueue& queue) override;

 private:
  friend class StaticBatch;

  const std::shared_ptr<Material>& MaterialOf(int slot) const;
  const Mesh* ScaledMesh(Vec3 scale);

  std::shared_ptr<const Mesh> ownMesh_;
  std::shared_ptr<const Mesh> scaledMesh_;
  std::shared_ptr<const Mesh> scaledFrom_;
  Vec3 scaledBy_{1};
  bool batched_ = false;
};

}  // namespace zv
