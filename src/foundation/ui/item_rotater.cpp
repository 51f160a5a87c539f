/*
 * Automatic turning and drags both end in Rotate, which applies speed and frame time, while force_
 * keeps the two from adding up.
 */
#include "foundation/ui/item_rotater.hpp"

#include "engine/core/describe.hpp"

namespace zv {

void ItemRotater::OnFrame() {
  if (autoRotate && !force_) Rotate(rotateVector);
}

void ItemRotater::Rotate(Vec3 value) const {
  if (!target) return;
  const Vec3 turn = value * rotateSpeed * DeltaTime();
  target->Rotate(turn * kUp);
  if (target->ChildCount() > 0) target->Child(0)->Rotate(turn * kForward);
}

void ItemRotater::ForceRotate(Vec2 drag) {
  // Only ever set here, so a finger resting mid-drag doesn't restart the automatic turning.
  force_ |= drag != Vec2(0);
  Rotate(Vec3(0, drag.x, -drag.y) * rotateSensivity);
}

ZV_DESCRIBE(ItemRotater, Component) {
  ZV_FIELDS(target, autoRotate, rotateSpeed, rotateSensivity, rotateVector);
  ZV_OPERATIONS(Rotate, ForceRotate, EndRotate);
}

}  // namespace zv
