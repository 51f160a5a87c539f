#pragma once

#include "engine/core/math.hpp"

namespace zv {

/// An upright rectangle in a plane.
struct Area {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Empty() const { return !(max.x > min.x && max.y > min.y); }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  /// The point at these fractions of the width and height.
  Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
  Area Moved(Vec2 by) const { return {min + by, max + by}; }
  Area Grown(float by) const { return {min - by, max + by}; }
  Area Within(const Area& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  bool operator==(const Area&) const = default;
};

/// Takes points from one plane to another: where the two axes and the origin end up.
struct Placement {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin{0};

  Vec2 Turn(Vec2 direction) const { return x * direction.x + y * direction.y; }
  Vec2 operator()(Vec2 point) const { return Turn(point) + origin; }
  Placement operator*(const Placement& inner) const {
    return {Turn(inner.x), Turn(inner.y), (*this)(inner.origin)};
  }
  float Determinant() const { return x.x * y.y - x.y * y.x; }
  /// Neither turned nor mirrored.
  bool IsUpright() const { return x.y == 0 && y.x == 0 && x.x > 0 && y.y > 0; }
  /// The point that ends up at `point`; zero when the plane is squashed flat.
  Vec2 Undo(Vec2 point) const {
    const float determinant = Determinant();
    if (determinant == 0) return Vec2(0);
    const Vec2 d = point - origin;
    return Vec2(d.x * y.y - d.y * y.x, d.y * x.x - d.x * x.y) / determinant;
  }
  /// The smallest upright area around the placed one.
  Area Around(const Area& area) const {
    const Vec2 center = (*this)(area.Center());
    const Vec2 half = (glm::abs(x) * area.Size().x + glm::abs(y) * area.Size().y) * 0.5f;
    return {center - half, center + half};
  }
};

}  // namespace zv
