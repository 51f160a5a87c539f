/*
 * Collects what one camera draws and puts it in drawing order. Begin empties the lists and stores
 * the camera's view, which Sees, SeesLayer and the distances then rely on. Meshes go in through
 * Add, quads through BeginQuads followed by AddQuad, and Sort comes last, because AddQuad extends
 * whichever run is at the back.
 */
#include "engine/render/draw_queue.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"

namespace zv {

Vec4 QuadStyle::Show(const Sprite& sprite) {
  fill = Fill::picture;
  texture = &sprite.sheet->Premultiplied();
  const Area uv = sprite.Uv();
  return {uv.min.x, uv.max.y, uv.max.x, uv.min.y};
}

void DrawQueue::Begin(const Camera& camera) {
  opaque.clear();
  translucent.clear();
  quads.clear();
  quadVertices.clear();
  quadIndices.clear();
  eye_ = camera.object->Position();
  facing_ = camera.object->Rotation();
  layerMask_ = camera.LayerMask();
  // Transposed, the matrix gives its rows by index. A point is in view when each clip coordinate
  // lies between -w and w, so every sum or difference with the last row is a plane in world space,
  // positive inside.
  const Mat4 rows = glm::transpose(camera.Projection() * camera.View());
  planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
             rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool DrawQueue::Sees(const MeshBounds& bounds) const {
  const Vec3 center = bounds.Center();
  const Vec3 half = bounds.HalfSize();
  return std::ranges::all_of(planes_, [&](const Vec4& plane) {
    // Tests the corner of the box that lies farthest along the plane's normal. A box just outside
    // an edge of the view may still pass.
    return glm::dot(Vec3(plane), center) + plane.w + glm::dot(glm::abs(Vec3(plane)), half) >= 0;
  });
}

void DrawQueue::Add(MeshDraw draw, const MeshBounds& bounds) {
  draw.center = bounds.Center();
  // A tint below full alpha is enough to make an opaque material blend.
  const bool blended = draw.material->IsTranslucent() || draw.tint.a < 1;
  // By its far side a wide floor comes after the blocks that stand on it, and before them when blended.
  draw.distance = glm::length(glm::abs(draw.center - eye_) + bounds.HalfSize());
  (blended ? translucent : opaque).push_back(draw);
}

void DrawQueue::BeginQuads(const QuadStyle& style, Vec3 center) {
  quads.push_back({style, quadIndices.size(), 0, glm::distance(center, eye_)});
}

void DrawQueue::AddQuad(Vec3 center, Vec3 right, Vec3 up, Vec4 uv, Color color) {
  const auto first = static_cast<std::uint32_t>(quadVertices.size());
  const PackedColor packed = Pack(color);
  quadVertices.push_back({center - right + up, {uv[0], uv[1]}, packed});
  quadVertices.push_back({center + right + up, {uv[2], uv[1]}, packed});
  quadVertices.push_back({center + right - up, {uv[2], uv[3]}, packed});
  quadVertices.push_back({center - right - up, {uv[0], uv[3]}, packed});
  // Two triangles that share the diagonal from top left to bottom right.
  quadIndices.insert(quadIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  quads.back().indexCount += 6;
}

void DrawQueue::Sort() {
  // Stable sorting keeps things at equal distance in the order they were added, so they don't swap
  // between frames.
  std::ranges::stable_sort(opaque, std::less(), &MeshDraw::distance);
  std::ranges::stable_sort(translucent, std::greater(), &MeshDraw::distance);
  std::ranges::stable_sort(quads, std::greater(), &QuadDraw::distance);
}

}  // namespace zv
