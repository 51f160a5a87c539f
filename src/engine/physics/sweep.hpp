#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

namespace zv {

class Collider;

/// The gap that bodies keep to everything solid, so that rounding never puts them inside it.
inline constexpr float kSkin = 0.01f;

/// Every point within `radius` of a line between two points.
struct Capsule {
  Vec3 bottom{0};  ///< The centres of its two caps.
  Vec3 top{0};
  float radius = 0;

  Capsule operator+(Vec3 offset) const { return {bottom + offset, top + offset, radius}; }
  float Feet() const { return bottom.y - radius; }
};

/// Every point within `radius` of the hull of some points. All solid shapes are made of these.
struct Convex {
  std::vector<Vec3> points;
  float radius = 0;
};

/// Where a shape meets a collider.
struct Contact {
  Collider* collider = nullptr;
  Vec3 point{0};       ///< On the collider.
  Vec3 normal{0};      ///< Out of the collider.
  float fraction = 0;  ///< Of a sweep: how much of the motion was free.
  float gap = 0;       ///< Between the two surfaces; below 0 when they overlap.
};

/// The first thing that a capsule moved along a vector comes within the skin of.
using Sweep = std::function<std::optional<Contact>(const Capsule&, Vec3 motion)>;

}  // namespace zv
