#pragma once

#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace zv {

/// Draws the opaque meshes under its object as a few large ones. A member that moves, hides or changes
/// its look leaves the batch by itself, so any tree may be combined.
class StaticBatch final : public Renderer {
 public:
  /// Combines `root` and its descendants when they are next drawn.
  static void Combine(Object* root);

  /// Brings the batches up to date; once a frame, before any camera draws.
  static void RefreshAll();
  bool ShownTo(const DrawQueue&) const override { return true; }  // Each chunk has its own layer.
  void Submit(DrawQueue& queue) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// A renderer as it was when it joined.
  struct Member {
    Ref<MeshRenderer> renderer;
    std::uint32_t poseVersion = 0;
    int layer = 0;
    int lightmapIndex = -1;
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool left = false;
  };
  /// Neighbouring triangles that are drawn alike.
  struct Chunk {
    glm::ivec3 cell{0};
    std::shared_ptr<Material> material;
    int layer = 0;
    int lightmapIndex = -1;
    Vec4 lightmapScaleOffset{0};
    std::vector<std::pair<std::size_t, int>> slots;  ///< Of members.
    std::unique_ptr<Mesh> mesh;
  };

  void Refresh();
  void Gather();
  void Join(MeshRenderer& renderer);
  Chunk& ChunkFor(const MeshRenderer& renderer, const std::shared_ptr<Material>& material);
  void Build(Chunk& chunk) const;
  void Release();
  static bool Unchanged(const Member& member);

  std::vector<Member> members_;
  std::vector<Chunk> chunks_;
  bool gathered_ = false;
};

}  // namespace zv
