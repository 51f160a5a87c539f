#pragma once

#include "engine/physics/collider.hpp"

// Bodies move among the solid colliders and set off triggers. They pass through one another.
namespace zv {

/// For components that hear what the body on their object runs into. They hear it before the move returns,
/// with the object in its new place; one that puts it elsewhere ends the contacts of that move.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void OnContact(const Contact& contact) = 0;
};

/// A walking capsule that goes where it is moved, and knows no forces.
class CharacterBody : public CapsuleCollider {
 public:
  float slopeLimit = 45;  ///< The steepest ground, in degrees.
  float stepHeight = 0.3f;

  /// Does nothing while the body is disabled.
  void Move(Vec3 motion);
  /// Whether the last move met ground beneath.
  bool Grounded() const { return grounded_; }

 protected:
  void OnDisable() override;

 private:
  bool grounded_ = false;
};

/// Lets an object's colliders set off triggers. Unless kinematic, it also flies, falls and slides without
/// friction or tumbling, in the shape of the object's first live capsule. It does so in every frame rather
/// than in physics steps, so that a camera can ride it.
class RigidBody : public Component {
 public:
  static constexpr float kGravity = 9.81f;

  bool isKinematic = false;
  bool useGravity = true;
  Vec3 velocity{0};

  /// After the components that steer it.
  int Order() const override { return 50; }

 protected:
  void OnFrame() override;
};

/// Questions about the solid colliders.
class Physics {
 public:
  /// The first thing that a capsule would run into; one of radius 0 is a ray.
  static std::optional<Contact> Cast(const Capsule& capsule, Vec3 motion);
};

}  // namespace zv
