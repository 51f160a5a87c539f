/*
 * Measures a surface's motion through a pivot parented to it at the player's place, so a turning
 * surface also yields the shift at that point. A new SurfaceInfo moves the one shared pivot to its
 * own surface. UpdatePivot sets a new baseline, which keeps the player's own steps out of the next
 * delta.
 */
#include "gameplay/player/movement/surface_info.hpp"

#include "engine/physics/collider.hpp"

namespace zv {
namespace {

struct SharedPivot {
  Ref<Object> object;
};

}  // namespace

SurfaceInfo::SurfaceInfo(const Contact& contact, const Object& player) : surface_(contact.collider->object) {
  Pivot()->SetParent(surface_);
  Pivot()->SetPosition(player.Position());
}

Object* SurfaceInfo::Pivot() {
  Ref<Object>& pivot = state<SharedPivot>().object;
  if (!pivot) pivot = Object::Create("surface_pivot(auto)");
  return pivot;
}

Vec3 SurfaceInfo::UpdateMove() {
  const Vec3 position = Pivot()->Position();
  delta = std::exchange(isDirty_, false) ? Vec3(0) : position - lastPosition_;
  lastPosition_ = position;
  return delta;
}

Vec3 SurfaceInfo::UpdateAngle() {
  const Vec3 angle = surface_->Euler();
  // This flag works the other way round from isDirty_: false means that there is no earlier angle
  // to compare with.
  angleDelta = std::exchange(isDirtyAngle_, true) ? angle - lastAngle_ : Vec3(0);
  lastAngle_ = angle;
  return angleDelta;
}

void SurfaceInfo::UpdatePivot(const Object& player) {
  Pivot()->SetPosition(player.Position());
  // Read back, so that rounding on the way through the surface's space is not taken for a move.
  lastPosition_ = Pivot()->Position();
}

void SurfaceInfo::ResetData() {
  isDirty_ = true;
  isDirtyAngle_ = false;
}

}  // namespace zv
