#pragma once

#include <array>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace zv {

namespace gl {
class Geometry;
}

/// A box along the axes; empty until a point is added.
struct MeshBounds {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  void Add(Vec3 point);
  bool Empty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 HalfSize() const { return (max - min) * 0.5f; }
  MeshBounds Transformed(const Mat4& matrix) const;
};

using PackedColor = std::array<std::uint8_t, 4>;
PackedColor Pack(Color color);

/// A corner of a mesh's triangle.
struct MeshVertex {
  static constexpr float kNoEdge = 1000;

  Vec3 position{0};
  Vec3 normal{0};
  PackedColor color{255, 255, 255, 255};
  Vec4 edges{kNoEdge};  ///< The distance to each of up to four edges of its face.
  Vec3 local{0};        ///< The place in its own object, where patterns are laid out.
  Vec2 grid{0};         ///< The place on its face, for grids and textures.
};

/// Triangles that wear one material. Seen from outside, their corners run clockwise.
struct Triangles {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  /// Adds `other`, moved by `matrix`, with edges and patterns measured anew where it lands.
  void Append(const Triangles& other, const Mat4& matrix);
  /// The same, but patterns stay with the shape that they were laid out on.
  void AppendPlaced(const Triangles& other, Vec3 scale, const Mat4& rigid);
};

/// Triangles by material slot. It never changes, and reaches the GPU when it is first drawn.
class Mesh {
 public:
  explicit Mesh(std::vector<Triangles> slots);
  ~Mesh();

  const std::vector<Triangles>& Slots() const { return slots_; }
  const MeshBounds& Bounds() const { return bounds_; }
  /// Only while drawing.
  void Draw(int slot) const;

 private:
  std::vector<Triangles> slots_;
  MeshBounds bounds_;
  mutable std::vector<std::unique_ptr<gl::Geometry>> uploaded_;
};

}  // namespace zv
