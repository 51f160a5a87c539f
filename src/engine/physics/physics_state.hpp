#pragma once

#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"

namespace zv {

/// The App's live colliders; private to this folder. A collider on an object with a CharacterBody or a
/// RigidBody is a body: it sets off triggers, and is in nobody's way, so that runners pass through each
/// other.
struct PhysicsState {
  PhysicsState();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  /// Tells the world about colliders that have moved. Call before a batch of the queries below.
  void Sync();

  Sweep SolidSweep() const;
  /// Shifts the capsule out of whatever has moved into it, and returns what that was.
  std::vector<Contact> PushOut(Capsule& capsule) const;

 private:
  /// A body's object may have several colliders; it still meets a trigger once.
  struct Overlap {
    Ref<Collider> body;
    Ref<Collider> other;

    bool operator==(const Overlap& o) const;
  };

  std::vector<Overlap> FindOverlaps() const;
  void RunTriggers();

  CollisionWorld world_;
  std::vector<Collider*> colliders_;
  std::vector<Overlap> overlaps_;
};

}  // namespace zv
