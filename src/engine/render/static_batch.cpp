/*
 * Merges the opaque meshes below an object into chunks, each drawn with one call. RefreshAll
 * visits the enabled batches: the first Refresh gathers the members and records how they looked,
 * and later ones compare them with that record, drop those that differ and rebuild the chunks they
 * were in. Submit then hands the visible chunks to the queue, so it relies on Refresh having built
 * their meshes. Chunks name their members by index, which is why a member that leaves is marked
 * and not erased.
 */
#include "engine/render/static_batch.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/describe.hpp"
#include "engine/render/draw_queue.hpp"

namespace zv {
namespace {

/// Small enough to cull and sort, large enough to keep draw calls few.
constexpr float kCellSize = 40;

struct LiveBatches {
  ListenerList<StaticBatch> batches;
};

Mat4 RigidPart(const Object& object) {
  return glm::translate(Mat4(1), object.Position()) * glm::mat4_cast(object.Rotation());
}

/// A turned child of a stretched parent is sheared, which no scale and rotation can express.
bool IsSheared(const Object& object) {
  // The world matrix is rebuilt from position, rotation and scale; shear is what remains as a
  // difference in the three axis columns. The translation column is not compared.
  constexpr float kTolerance = 1e-3f;
  const Mat4 error = glm::scale(RigidPart(object), object.WorldScale()) - object.WorldMatrix();
  return glm::length(error[0]) + glm::length(error[1]) + glm::length(error[2]) > kTolerance;
}

}  // namespace

void StaticBatch::Combine(Object* root) {
  // Releasing a batch that exists already makes its next Refresh gather afresh, which takes in new
  // objects and members that had left.
  auto* batch = root->Get<StaticBatch>();
  (batch ? batch : root->Add<StaticBatch>())->Release();
}

void StaticBatch::RefreshAll() {
  state<LiveBatches>().batches.ForEach([](StaticBatch& batch) { batch.Refresh(); });
}

void StaticBatch::OnEnable() {
  Renderer::OnEnable();
  state<LiveBatches>().batches.Add(this);
}

void StaticBatch::OnDisable() {
  Renderer::OnDisable();
  state<LiveBatches>().batches.Remove(this);
  // The members get their flags cleared here, and enabling the batch again gathers from scratch.
  Release();
}

void StaticBatch::Release() {
  for (const Member& member : members_) {
    // A member that left had its flag cleared at that moment and may have joined another batch
    // since, so its flag is no longer this batch's to clear.
    if (member.renderer && !member.left) member.renderer->batched_ = false;
  }
  members_.clear();
  chunks_.clear();
  gathered_ = false;
}

void StaticBatch::Refresh() {
  if (!std::exchange(gathered_, true)) Gather();
  bool anyLeft = false;
  for (Member& member : members_) {
    if (member.left || Unchanged(member)) continue;
    // Leaving lasts until the next Release: a member that returns to its old pose does not rejoin
    // by itself.
    member.left = anyLeft = true;
    if (member.renderer) member.renderer->batched_ = false;
  }
  for (Chunk& chunk : chunks_) {
    const auto hasLeft = [this](const auto& slot) { return members_[slot.first].left; };
    // Slots of departed members must go before Build, which follows the renderer pointers of those
    // that remain. A chunk without a mesh is new. One that has lost all its slots is still
    // rebuilt, so that its old triangles vanish.
    if ((anyLeft && std::erase_if(chunk.slots, hasLeft) > 0) || !chunk.mesh) Build(chunk);
  }
}

void StaticBatch::Gather() {
  const auto translucent = [](const Asset<Material>& material) {
    return material && material->IsTranslucent();
  };
  for (MeshRenderer* renderer : object->GetAllInChildren<MeshRenderer>()) {
    // Chunks are submitted with the default tint, so a tinted renderer cannot join. The flag keeps
    // a renderer out of a second batch when combined trees overlap.
    if (!renderer->IsLive() || renderer->batched_ || renderer->tint != Color{}) continue;
    if (std::ranges::any_of(renderer->materials, translucent) || IsSheared(*renderer->object)) continue;
    Join(*renderer);
  }
}

void StaticBatch::Join(MeshRenderer& renderer) {
  Member member{&renderer,
                renderer.object->PoseVersion(),
                renderer.object->layer,
                renderer.lightmapIndex,
                renderer.SharedMesh(),
                {}};
  for (int slot = 0; slot < std::ssize(member.mesh->Slots()); ++slot) {
    member.materials.push_back(renderer.MaterialOf(slot));
    // `members_.size()` is the index that this member is about to get, so it must be pushed after
    // the loop. As member 5, a mesh of two slots adds (5, 0) and (5, 1), perhaps to different
    // chunks.
    ChunkFor(renderer, member.materials.back()).slots.emplace_back(members_.size(), slot);
  }
  renderer.batched_ = true;
  members_.push_back(std::move(member));
}

StaticBatch::Chunk& StaticBatch::ChunkFor(const MeshRenderer& renderer,
                                          const std::shared_ptr<Material>& material) {
  // Cells are centred on multiples of 40: x = 50 rounds to cell 1 and x = 70 to cell 2. The
  // object's position decides, so a large mesh may reach beyond its cell.
  const glm::ivec3 cell = glm::round(renderer.object->Position() / kCellSize);
  const int layer = renderer.object->layer;
  for (Chunk& chunk : chunks_) {
    if (chunk.cell == cell && chunk.layer == layer && chunk.lightmapIndex == renderer.lightmapIndex &&
        chunk.lightmapScaleOffset == renderer.lightmapScaleOffset && chunk.material->LooksLike(*material)) {
      return chunk;
    }
  }
  // The returned reference holds only until another chunk is added, since the vector may then
  // move.
  chunks_.push_back({cell, material, layer, renderer.lightmapIndex, renderer.lightmapScaleOffset, {}, {}});
  return chunks_.back();
}

void StaticBatch::Build(Chunk& chunk) const {
  std::vector<Triangles> combined(1);
  for (const auto& [index, slot] : chunk.slots) {
    const Member& member = members_[index];
    const Object& owner = *member.renderer->object;
    // Triangles are stored in world space, so a member that moves makes the mesh stale.
    combined[0].AppendPlaced(member.mesh->Slots()[slot], owner.WorldScale(), RigidPart(owner));
  }
  chunk.mesh = std::make_unique<Mesh>(std::move(combined));
}

bool StaticBatch::Unchanged(const Member& member) {
  MeshRenderer* renderer = member.renderer;
  if (!renderer || !renderer->IsLive() || renderer->object->PoseVersion() != member.poseVersion) return false;
  if (renderer->object->layer != member.layer || renderer->lightmapIndex != member.lightmapIndex)
    return false;
  for (int slot = 0; slot < std::ssize(member.materials); ++slot) {
    // Materials are compared by identity here, so a swap for one that looks the same also makes
    // the member leave.
    if (renderer->MaterialOf(slot) != member.materials[slot]) return false;
  }
  return renderer->tint == Color{} && renderer->SharedMesh() == member.mesh;
}

void StaticBatch::Submit(DrawQueue& queue) {
  for (const Chunk& chunk : chunks_) {
    const MeshBounds& bounds = chunk.mesh->Bounds();
    // A chunk whose members have all left has nothing to draw.
    if (bounds.Empty() || !queue.SeesLayer(chunk.layer) || !queue.Sees(bounds)) continue;
    queue.Add({.mesh = chunk.mesh.get(),
               .material = chunk.material.get(),
               .tint = {},
               .lightmapIndex = chunk.lightmapIndex,
               .lightmapScaleOffset = chunk.lightmapScaleOffset,
               .usesProbes = false},
              bounds);
  }
}

ZV_DESCRIBE(StaticBatch, Renderer) {}

}  // namespace zv
