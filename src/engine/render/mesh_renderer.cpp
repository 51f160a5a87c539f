/*
 * Hands an object's triangles to a draw queue, slot by slot, each with its material, the object's
 * tint and its lightmap place. Submit first drops what is hidden, batched or out of view. It then
 * draws the shared mesh, or, for a stretched block whose materials have lines, a copy with the
 * scale already worked into its vertices. Both the mesh built from parts and the scaled copy are
 * kept between calls.
 */
#include "engine/render/mesh_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/describe.hpp"
#include "engine/render/draw_queue.hpp"
#include "engine/render/primitives.hpp"

namespace zv {
namespace {

constexpr float kScaleTolerance = 0.02f;

struct Defaults {
  std::shared_ptr<const Mesh> box = BuildMesh(std::array{Shape{}});
  Asset<Material> material = std::make_shared<Material>();
};

bool Near(Vec3 a, Vec3 b) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::abs(b) * kScaleTolerance));
}

/// Lines keep their width in the world however the object is stretched.
bool HasLines(const Asset<Material>& material) {
  return material &&
         (material->edgeColor.a > 0 || material->gridColor.a > 0 ||
          material->pattern == Material::Pattern::stripes || material->pattern == Material::Pattern::checker);
}

}  // namespace

std::string MeshRenderer::MaterialName(int slot) const {
  return slot >= 0 && slot < std::ssize(materials) ? zv::MaterialName(materials[slot]) : std::string();
}

void MeshRenderer::SetMaterial(int slot, Asset<Material> material) {
  if (slot < 0) return;
  if (slot >= std::ssize(materials)) materials.resize(slot + 1);
  materials[slot] = std::move(material);
}

const std::shared_ptr<Material>& MeshRenderer::MaterialOf(int slot) const {
  // An empty slot takes the nearest filled one below it. With two materials, slot 5 starts looking
  // at index 1; if nothing is found, or the slot is negative, the shared default is worn.
  for (auto i = std::min<std::ptrdiff_t>(slot, std::ssize(materials) - 1); i >= 0; --i) {
    if (materials[i]) return materials[i].Shared();
  }
  return state<Defaults>().material.Shared();
}

const std::shared_ptr<const Mesh>& MeshRenderer::SharedMesh() {
  if (model) return model->Built();
  if (!ownMesh_) ownMesh_ = parts.empty() ? state<Defaults>().box : BuildMesh(parts);
  return ownMesh_;
}

const Mesh* MeshRenderer::ScaledMesh(Vec3 scale) {
  // The copy is compared with the scale it was built for, not with the last one asked for, so slow
  // growth still adds up to a rebuild. Built at 2, it serves up to about 2.04.
  if (scaledFrom_ == SharedMesh() && Near(scale, scaledBy_)) return scaledMesh_.get();
  scaledFrom_ = SharedMesh();
  scaledBy_ = scale;
  std::vector<Triangles> slots;
  for (const Triangles& slot : scaledFrom_->Slots())
    slots.emplace_back().Append(slot, glm::scale(Mat4(1), scale));
  scaledMesh_ = std::make_shared<const Mesh>(std::move(slots));
  return scaledMesh_.get();
}

void MeshRenderer::Submit(DrawQueue& queue) {
  if (batched_ || tint.a <= 0) return;
  const Mesh* mesh = SharedMesh().get();
  Mat4 matrix = object->WorldMatrix();
  const MeshBounds bounds = mesh->Bounds().Transformed(matrix);
  if (mesh->Bounds().Empty() || !queue.Sees(bounds)) return;

  // A model is a thing that may be shown at any size; only a bare block is measured in the world.
  if (!model && std::ranges::any_of(materials, HasLines)) {
    const Vec3 scale = object->WorldScale();
    // A scale of 0 on some axis can't be divided out of the matrix below, so such an object keeps
    // its plain mesh.
    if (!Near(scale, Vec3(1)) && scale.x * scale.y * scale.z != 0) {
      mesh = ScaledMesh(scale);
      // Dividing by the built scale, not the current one, leaves the small difference in the
      // matrix: 2.03 over a copy built at 2 still draws 1.015 times larger.
      matrix = glm::scale(matrix, 1.0f / scaledBy_);
    }
  }
  for (int slot = 0; slot < std::ssize(mesh->Slots()); ++slot) {
    if (mesh->Slots()[slot].indices.empty()) continue;
    queue.Add({mesh, slot, MaterialOf(slot).get(), matrix, tint, lightmapIndex, lightmapScaleOffset}, bounds);
  }
}

ZV_DESCRIBE(MeshRenderer, Renderer) {
  ZV_FIELDS(model, parts, materials, tint, lightmapIndex, lightmapScaleOffset);
  ZV_OPERATIONS(SetMaterial);
}

}  // namespace zv
