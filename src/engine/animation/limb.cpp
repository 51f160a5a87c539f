#include "engine/animation/limb.hpp"

#include "engine/core/describe.hpp"

namespace zv {
namespace {

constexpr float kTiny = 1e-4f;

/// Turns a bone the shortest way so that `tip`, which hangs on it, lies in the direction of `point`.
void Aim(Object& bone, const Object& tip, Vec3 point) {
  const Vec3 from = Normalized(tip.Position() - bone.Position());
  const Vec3 to = Normalized(point - bone.Position());
  if (from != Vec3(0) && to != Vec3(0)) bone.SetRotation(Quat(from, to) * bone.Rotation());
}

/// The unit part of `vector` that is square to `axis`; zero when there is hardly any.
Vec3 Across(Vec3 vector, Vec3 axis) {
  const Vec3 part = vector - axis * glm::dot(vector, axis);
  return glm::length(part) > kTiny ? glm::normalize(part) : Vec3(0);
}

void Solve(const Limb& limb, Vec3 goal) {
  const Vec3 root = limb.upper->Position();
  const Vec3 joint = limb.lower->Position();
  const Vec3 tip = limb.end->Position();
  const float upper = glm::distance(root, joint);
  const float lower = glm::distance(joint, tip);
  const float reach = std::max(std::min(glm::distance(root, goal), upper + lower), std::abs(upper - lower));
  const Vec3 axis = Normalized(goal - root);
  if (reach < kTiny || axis == Vec3(0)) return;

  // The joint stays on the side to which the animation bent it.
  Vec3 side = Across(Across(joint - root, Normalized(tip - root)), axis);
  for (const Vec3 fallback : {limb.bend, kUp, kRight}) {
    if (side == Vec3(0)) side = Across(limb.upper->Rotation() * fallback, axis);
  }
  const float along = (upper * upper - lower * lower + reach * reach) / (2 * reach);
  const float aside = std::sqrt(std::max(upper * upper - along * along, 0.0f));
  Aim(*limb.upper, *limb.lower, root + axis * along + side * aside);
  Aim(*limb.lower, *limb.end, goal);
}

}  // namespace

void Limb::Reach() {
  if ((positionWeight <= 0 && rotationWeight <= 0) || !upper || !lower || !end) return;
  relaxed_ = {upper->LocalRotation(), lower->LocalRotation(), end->LocalRotation()};
  if (positionWeight > 0) Solve(*this, Lerp(end->Position(), position, positionWeight));
  if (rotationWeight > 0) end->SetRotation(Slerp(end->Rotation(), rotation, rotationWeight));
}

void Limb::Relax() {
  const auto rotations = std::exchange(relaxed_, std::nullopt);
  if (!rotations || !upper || !lower || !end) return;
  upper->SetLocalRotation((*rotations)[0]);
  lower->SetLocalRotation((*rotations)[1]);
  end->SetLocalRotation((*rotations)[2]);
}

ZV_DESCRIBE(Limb) {
  ZV_FIELDS(upper, lower, end, bend);
}

}  // namespace zv
