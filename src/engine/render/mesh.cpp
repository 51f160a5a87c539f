/*
 * Builds triangle lists out of transformed shapes and draws them. Triangles::Append bakes a matrix
 * into copied vertices and works out their normals, grid coordinates and edge distances anew;
 * AppendPlaced uses it for the scale alone and then moves the result into place, so that `local`
 * stays unturned. A Mesh takes the finished lists, measures their bounds once and uploads each
 * slot when it is first drawn, so only Draw needs a context.
 */
#include "engine/render/mesh.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl.hpp"

namespace zv {
namespace {

/// The two coordinates that run along a face.
Vec2 OnFace(Vec3 point, Vec3 normal) {
  constexpr float kPreferTop = 1.5f;  // Ramps take the grid of the floor that they rise from.
  const Vec3 lean = glm::abs(normal);
  // A ramp counts as floor up to a slope of about 56 degrees; at 45 degrees, 0.71 * 1.5 is well
  // above 0.71.
  if (lean.y * kPreferTop >= std::max(lean.x, lean.z)) return {point.x, point.z};
  // The small margin settles ties towards z, so that rounding can't flip a diagonal wall between
  // the two.
  return lean.x > lean.z * 1.001f ? Vec2(point.z, point.y) : Vec2(point.x, point.y);
}

/// What turns the triangle's edge values back into true distances after it has been stretched.
Vec4 EdgeCorrection(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  const Vec3 ab = b.position - a.position;
  const Vec3 ac = c.position - a.position;
  const float doubleArea = glm::length(glm::cross(ab, ac));
  Vec4 correction(1);
  for (int i = 0; i < 4; ++i) {
    // Divided by the doubled area, this is how fast the edge value changes per unit. With legs of
    // 4 and 2 and a value rising from 0 to 1 along the longer, slope is 2 and the doubled area 8,
    // so the factor is 4 and the value ends as the true distance.
    const float slope = glm::length(ac * (b.edges[i] - a.edges[i]) - ab * (c.edges[i] - a.edges[i]));
    if (slope > 0 && doubleArea > 0) correction[i] = doubleArea / slope;
  }
  return correction;
}

}  // namespace

void MeshBounds::Add(Vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

MeshBounds MeshBounds::Transformed(const Mat4& matrix) const {
  const Vec3 center = matrix * Vec4(Center(), 1);
  const Vec3 half = HalfSize();
  // Adds up how far each turned axis reaches, which gives the box around all eight corners without
  // transforming them.
  const Vec3 reach =
      glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
  return {center - reach, center + reach};
}

PackedColor Pack(Color color) {
  const auto byte = [](float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255));
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void Triangles::Append(const Triangles& other, const Mat4& matrix) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  const glm::mat3 axes(matrix);
  const bool mirrored = glm::determinant(axes) < 0;
  // The cofactors of the matrix keep normals upright on stretched faces and need no division, so a
  // flattened axis is allowed. A scale of (2, 1, 1) turns (1, 1, 0) into the direction (1, 2, 0).
  const glm::mat3 forNormals =
      glm::mat3(glm::cross(axes[1], axes[2]), glm::cross(axes[2], axes[0]), glm::cross(axes[0], axes[1])) *
      (mirrored ? -1.0f : 1.0f);
  for (MeshVertex vertex : other.vertices) {
    vertex.local = vertex.position = matrix * Vec4(vertex.position, 1);
    const Vec3 normal = forNormals * vertex.normal;
    vertex.normal = normal == Vec3(0) ? vertex.normal : glm::normalize(normal);
    vertex.grid = OnFace(vertex.local, vertex.normal);
    vertices.push_back(vertex);
  }

  // One per vertex, and the last triangle to use a vertex decides, so triangles that share
  // vertices should need the same factors.
  std::vector<Vec4> corrections(other.vertices.size(), Vec4(1));
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    std::array corners{other.indices[i], other.indices[i + 1], other.indices[i + 2]};
    // Mirroring reverses the winding; swapping two corners restores it.
    if (mirrored) std::swap(corners[1], corners[2]);
    const MeshVertex* added = &vertices[first];
    const Vec4 correction = EdgeCorrection(added[corners[0]], added[corners[1]], added[corners[2]]);
    for (const std::uint32_t corner : corners) {
      corrections[corner] = correction;
      indices.push_back(first + corner);
    }
  }
  // Only now, because the loop above has to read the edge values unscaled, and a shared vertex
  // must be scaled just once.
  for (std::size_t i = 0; i < corrections.size(); ++i) vertices[first + i].edges *= corrections[i];
}

void Triangles::AppendPlaced(const Triangles& other, Vec3 scale, const Mat4& rigid) {
  const std::size_t first = vertices.size();
  Append(other, glm::scale(Mat4(1), scale));
  const glm::mat3 rotation(rigid);
  // With this offset the grids of all blocks that are turned alike line up.
  const Vec3 anchor = Vec3(rigid[3]) * rotation;
  for (MeshVertex& vertex : std::span(vertices).subspan(first)) {
    // The anchor is the block's place in its own axes, as multiplying from the left undoes the
    // rotation. An unturned block at x = 3 gives a point at local x = 0.5 on its top the grid
    // value 3.5.
    vertex.grid = OnFace(vertex.local + anchor, vertex.normal);
    vertex.position = rigid * Vec4(vertex.position, 1);
    // Stays at unit length only while `rigid` holds no scale.
    vertex.normal = rotation * vertex.normal;
  }
}

// Sized from the member, since the parameter has been moved from by then; this needs slots_ to be
// declared before uploaded_.
Mesh::Mesh(std::vector<Triangles> slots) : slots_(std::move(slots)), uploaded_(slots_.size()) {
  for (const Triangles& slot : slots_) {
    for (const MeshVertex& vertex : slot.vertices) bounds_.Add(vertex.position);
  }
}

Mesh::~Mesh() = default;

void Mesh::Draw(int slot) const {
  // Throws for a slot that doesn't exist, which also guards the unchecked index below.
  const Triangles& triangles = slots_.at(slot);
  auto& geometry = uploaded_[slot];
  if (!geometry) {
    geometry = std::make_unique<gl::Geometry>(sizeof(MeshVertex),
                                              std::vector<gl::Attribute>{
                                                  {3, GL_FLOAT, offsetof(MeshVertex, position)},
                                                  {3, GL_FLOAT, offsetof(MeshVertex, normal)},
                                                  {4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, color)},
                                                  {4, GL_FLOAT, offsetof(MeshVertex, edges)},
                                                  {3, GL_FLOAT, offsetof(MeshVertex, local)},
                                                  {2, GL_FLOAT, offsetof(MeshVertex, grid)},
                                              });
    geometry->Upload(triangles.vertices, triangles.indices);
  }
  geometry->Draw(0, triangles.indices.size());
}

}  // namespace zv
