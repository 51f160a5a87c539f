#pragma once

#include <memory>

#include "engine/physics/sweep.hpp"

namespace zv {

/// The convex pieces of all colliders, and the questions that can be asked of them.
class CollisionWorld {
 public:
  using Filter = std::function<bool(const Collider*)>;

  CollisionWorld();
  ~CollisionWorld();

  /// Adds a collider's pieces, given in world space, or moves them.
  void Place(Collider* collider, const std::vector<Convex>& pieces);
  void Remove(const Collider* collider);

  /// The first contact of a moving capsule. Sliding along a surface, or across a seam in it, is none.
  std::optional<Contact> Cast(const Capsule& capsule, Vec3 motion, const Filter& accepts) const;
  /// One contact for each piece nearer to the shape than `gap`.
  std::vector<Contact> Near(const Convex& shape, float gap, const Filter& accepts) const;

 private:
  struct Internals;
  std::unique_ptr<Internals> internals_;
};

}  // namespace zv
