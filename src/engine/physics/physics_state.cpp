/*
 * Mirrors the live colliders in a collision world, answers sweeps and push-outs against the solid
 * ones, and reports trigger overlaps as they begin and end. Sync places only colliders that are
 * not bodies; a body's pieces serve as query shapes in FindOverlaps. Queries see the poses of the
 * last Sync, so RunTriggers calls it first.
 */
#include "engine/physics/physics_state.hpp"

#include "engine/physics/body.hpp"

namespace zv {
namespace {

constexpr int kMaxPushes = 4;

bool IsSolid(const Collider* collider) {
  return !collider->isTrigger;
}

void Tell(void (TriggerListener::*notice)(Collider&), const Ref<Collider>& hearer,
          const Ref<Collider>& other) {
  // An exit can concern a collider that has gone since the last round.
  if (!hearer || !other) return;
  for (TriggerListener* listener : hearer->object->GetAll<TriggerListener>()) {
    Guarded("trigger", [&] { (listener->*notice)(*other); });
  }
}

}  // namespace

PhysicsState::PhysicsState() {
  app().On(Phase::physicsSimulation, [this] { RunTriggers(); });
}

void PhysicsState::Add(Collider& collider) {
  collider.isBody_ = collider.object->Get<CharacterBody>() || collider.object->Get<RigidBody>();
  collider.Reshape();
  colliders_.push_back(&collider);
}

void PhysicsState::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  world_.Remove(&collider);
}

void PhysicsState::Sync() {
  for (Collider* collider : colliders_) {
    const std::uint32_t pose = collider->object->PoseVersion();
    if (collider->isBody_ || collider->placedAt_ == pose) continue;
    collider->placedAt_ = pose;
    world_.Place(collider, collider->Pieces());
  }
}

Sweep PhysicsState::SolidSweep() const {
  return [this](const Capsule& capsule, Vec3 motion) { return world_.Cast(capsule, motion, IsSolid); };
}

std::vector<Contact> PhysicsState::PushOut(Capsule& capsule) const {
  std::vector<Contact> pushes;
  while (pushes.size() < kMaxPushes) {
    // Half a skin as the limit keeps rounding from pushing a capsule that rests a full skin away.
    // The deepest contact goes first, as clearing it may clear others: a gap of -0.03 gives a push
    // of 0.04 and leaves 0.01.
    const auto near = world_.Near({{capsule.bottom, capsule.top}, capsule.radius}, kSkin / 2, IsSolid);
    if (near.empty()) break;
    const Contact& deepest = *std::ranges::min_element(near, {}, &Contact::gap);
    capsule = capsule + deepest.normal * (kSkin - deepest.gap);
    pushes.push_back(deepest);
  }
  return pushes;
}

// An overlap whose body is gone equals nothing, not even itself.
bool PhysicsState::Overlap::operator==(const Overlap& o) const {
  return body && o.body && body->object == o.body->object && other.Get() == o.other.Get();
}

std::vector<PhysicsState::Overlap> PhysicsState::FindOverlaps() const {
  std::vector<Overlap> found;
  for (Collider* body : colliders_) {
    if (!body->isBody_) continue;
    const auto eitherIsTrigger = [body](const Collider* other) {
      return body->isTrigger || other->isTrigger;
    };
    for (const Convex& piece : body->Pieces()) {
      for (const Contact& contact : world_.Near(piece, 0, eitherIsTrigger)) {
        const Overlap overlap{body, contact.collider};
        if (std::ranges::count(found, overlap) == 0) found.push_back(overlap);
      }
    }
  }
  return found;
}

void PhysicsState::RunTriggers() {
  Sync();
  // FindOverlaps runs before the exchange, so `before` holds the last round and overlaps_ the new
  // one. Going from {A, B} to {B, C} announces an exit for A, an enter for C and nothing for B.
  const std::vector<Overlap> before = std::exchange(overlaps_, FindOverlaps());
  const auto announce = [](auto notice, const std::vector<Overlap>& these,
                           const std::vector<Overlap>& except) {
    for (const Overlap& overlap : these) {
      if (std::ranges::count(except, overlap) > 0) continue;
      Tell(notice, overlap.other, overlap.body);
      Tell(notice, overlap.body, overlap.other);
    }
  };
  announce(&TriggerListener::OnTriggerExit, before, overlaps_);
  announce(&TriggerListener::OnTriggerEnter, overlaps_, before);
}

}  // namespace zv
