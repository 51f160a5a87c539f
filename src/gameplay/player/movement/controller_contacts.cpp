#include "engine/ui/joystick.hpp"
#include "gameplay/player/course/course_parts.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/globals.hpp"

namespace zv {

void VRelController::OnContact(const Contact& contact) {
  if (!IsMine()) return;
  const Object* touched = contact.collider->object;
  if (touched->tag == kDeadlyTag && !Globals::Dead()) Dead();
  if (touched->tag == kFinishTag && !Globals::Finish()) Finish();
  const auto* pad = touched->tag == kTeleportTag ? touched->Get<tpHandler>() : nullptr;
  if (pad && pad->dest_point) {
    isTeleport = true;
    tpPos = pad->dest_point->Position();
    tpRot = pad->dest_point->Rotation();
  }

  if (IsSideHit(*this, contact.normal) && !isTeleport) {
    const Vec2 stick = OnScreenJoystick() ? joystick_->Direction() : Vec2(0);
    // With auto-run the player runs forwards with the stick at rest.
    const Vec3 running = stick == Vec2(0) ? kForward : Vec3(stick.x, 0, stick.y);
    TakeSideHit(*this, object->Rotation() * running, contact.normal);
  } else if (!LastSurface || LastSurface->Surface() != touched) {
    LastSurface.emplace(contact, *object);
  }
}

void VRelController::OnGroundLogic() {
  surfaceVelocity = lastSurfaceAngle = {};
  if (!LastSurface || !LastSurface->Surface()) return;
  if (!player->Grounded()) return LastSurface->ResetData();
  lastSurfaceAngle = LastSurface->UpdateAngle();
  surfaceVelocity = LastSurface->UpdateMove();
  LastSurface->UpdatePivot(*object);
  object->Rotate(lastSurfaceAngle);
}

void VRelController::Dead() {
  if (!IsMine()) return;
  ++curdies;
  Globals::Dead() = isPaused = true;
  ++Globals::adCount();
  Reset();
}

void VRelController::Finish() {
  if (!IsMine()) return;
  curdies = 0;
  Globals::Finish() = isPaused = true;
  speed = defSpeed;
}

}  // namespace zv
