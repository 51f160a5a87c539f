/*
 * Moves bodies through the solid colliders. CharacterBody walks when told to and RigidBody turns
 * its velocity into a slide in its frame update; both hand their rule to MoveBy, which frees the
 * capsule, runs the rule and places the object. Contacts are reported last, once the grounded flag
 * or velocity is stored, so that listeners see the new state.
 */
#include "engine/physics/body.hpp"

#include "engine/core/describe.hpp"
#include "engine/physics/movement.hpp"
#include "engine/physics/physics_state.hpp"

namespace zv {

ZV_DESCRIBE(CharacterBody, CapsuleCollider) {
  ZV_FIELDS(slopeLimit, stepHeight);
}
ZV_DESCRIBE(RigidBody, Component) {
  ZV_FIELDS(isKinematic, useGravity, velocity);
}

namespace {

/// Gets the collider's object out of whatever it is in, then moves it by `rule`.
template <class Rule>
MoveResult MoveBy(const CapsuleCollider& collider, Rule rule) {
  auto& physics = state<PhysicsState>();
  physics.Sync();
  const Capsule start = collider.Shape();
  Capsule freed = start;
  const std::vector<Contact> pushes = physics.PushOut(freed);
  MoveResult result = rule(freed, physics.SolidSweep());
  // The pushes go in front, so callers treat a surface the body was pushed out of like one it ran
  // into.
  result.contacts.insert(result.contacts.begin(), pushes.begin(), pushes.end());
  // The object gets the push and the motion together: freed upwards by 0.1 and then moved 0.5
  // along x, it shifts by (0.5, 0.1, 0).
  collider.object->SetPosition(collider.object->Position() + (freed.bottom - start.bottom) + result.moved);
  return result;
}

void Report(const Object& object, const std::vector<Contact>& contacts) {
  if (contacts.empty()) return;
  const Vec3 place = object.Position();
  const auto listeners = object.GetAll<ContactListener>();
  for (const Contact& contact : contacts) {
    for (ContactListener* listener : listeners) {
      // Checked before each call, so a listener that moves the object also silences the listeners
      // after it.
      if (object.Position() != place) return;
      Guarded("contact", [&] { listener->OnContact(contact); });
    }
  }
}

}  // namespace

void CharacterBody::Move(Vec3 motion) {
  if (!IsLive()) return;
  const MoveResult result = MoveBy(*this, [&](const Capsule& capsule, const Sweep& sweep) {
    return Walk(capsule, motion, {slopeLimit, stepHeight}, sweep);
  });
  grounded_ = result.grounded;
  Report(*object, result.contacts);
}

void CharacterBody::OnDisable() {
  CapsuleCollider::OnDisable();
  // Otherwise a body enabled again would claim the ground of its last move until it next moves.
  grounded_ = false;
}

void RigidBody::OnFrame() {
  if (isKinematic) return;
  // Velocity changes before the position: from rest, a frame of 0.1 s gives -0.981 and a fall of
  // 0.0981.
  if (useGravity) velocity.y -= kGravity * DeltaTime();
  const Vec3 motion = velocity * DeltaTime();
  const auto capsules = object->GetAll<CapsuleCollider>();
  const auto solid =
      std::ranges::find_if(capsules, [](auto* shape) { return shape->IsLive() && !shape->isTrigger; });
  // Without a live solid capsule the object flies freely and has no contacts.
  if (solid == capsules.end()) return object->SetPosition(object->Position() + motion);

  const MoveResult result = MoveBy(
      **solid, [&](const Capsule& capsule, const Sweep& sweep) { return Slide(capsule, motion, sweep); });
  std::vector<Vec3> normals;
  for (const Contact& contact : result.contacts) normals.push_back(contact.normal);
  velocity = ClipToPlanes(velocity, normals);
  Report(*object, result.contacts);
}

std::optional<Contact> Physics::Cast(const Capsule& capsule, Vec3 motion) {
  auto& physics = state<PhysicsState>();
  physics.Sync();
  return physics.SolidSweep()(capsule, motion);
}

}  // namespace zv
