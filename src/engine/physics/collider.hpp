#pragma once

#include "engine/physics/sweep.hpp"
#include "engine/scene/component.hpp"

namespace zv {

/// A shape that bodies run into or, as a trigger, pass through. It follows its object's pose and scale.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0};

  /// The shape as convex pieces in world space.
  virtual std::vector<Convex> Pieces() const = 0;
  /// Call after changing the shape's fields while it is live.
  void Reshape() { placedAt_.reset(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// One piece from points around `center`.
  Convex Hull(std::vector<Vec3> points) const;

 private:
  friend struct PhysicsState;
  std::optional<std::uint32_t> placedAt_;  ///< The pose version that the world knows.
  bool isBody_ = false;
};

/// For components that hear when a body and a trigger meet; those on both objects do, in the physics step.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(Collider& other) = 0;
  /// Not heard when either side was destroyed.
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

/// A box.
class BoxCollider : public Collider {
 public:
  Vec3 size{1};
  std::vector<Convex> Pieces() const override;
};

/// Half a box: a slope that rises towards +z.
class RampCollider : public Collider {
 public:
  Vec3 size{1};
  std::vector<Convex> Pieces() const override;
};

/// An upright cylinder that fills `size`.
class CylinderCollider : public Collider {
 public:
  Vec3 size{1};
  std::vector<Convex> Pieces() const override;
};

/// An upright capsule; a sphere when it is no higher than wide.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;

  Capsule Shape() const;
  std::vector<Convex> Pieces() const override;
};

/// Triangles, solid from both sides; with no `triangles`, the convex hull of the vertices.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  ///< Three indices each.
  std::vector<Convex> Pieces() const override;
};

/// A rectangle in its object's xy plane. Only the point probe finds it.
class BoxCollider2D : public Component {
 public:
  Vec2 size{1};
  Vec2 offset{0};

  bool Contains(Vec2 worldPoint) const;
  /// The first live one that contains the point, or null.
  static BoxCollider2D* Probe(Vec2 worldPoint);
};

}  // namespace zv
