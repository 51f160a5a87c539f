/*
 * Keeps a camera object behind its target and switches its camera and audio listener on or off
 * together. Each frame OnFrame eases the object along through UpdatePositioning(false), then sets
 * the field of view, which a slow-motion parameter may scale. A caller that has just moved the
 * target passes true to skip the glide.
 */
#include "gameplay/player/cameras/third_person_camera.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/describe.hpp"
#include "engine/render/camera.hpp"
#include "gameplay/player/movement/slow_motion.hpp"

namespace zv {

ZV_ENUM(ThirdPersonCamera::DependsType, self, target);
ZV_DESCRIBE(ThirdPersonCamera, Component) {
  ZV_FIELDS(target, height, distance, rotationDamping, positionDamping, DefaultFov, DefaultTilt,
            rotationDepends);
  ZV_OPERATIONS(SetTarget, RotationDamping, PositionDamping, UpdatePositioning, Activate, Deactivate);
}

void ThirdPersonCamera::OnFrame() {
  UpdatePositioning(false);
  if (auto* camera = object->Get<Camera>()) {
    camera->fieldOfView = DefaultFov * SlowMotionManager::TryGetParameter(kCameraFOVCoef, 1);
  }
}

void ThirdPersonCamera::UpdatePositioning(bool force) {
  if (!target) return;
  // The heading comes from the target and the slope from the camera's own rotation, read before
  // this frame's turn.
  const Vec3 direction{target->Forward().x, object->Forward().y, target->Forward().z};
  const Quat facing = FromEuler({DefaultTilt, target->Euler().y, object->Euler().z});
  // With a damping of 10 and a frame of 0.02 s, this covers 0.2 of the remaining turn; force does
  // not affect it.
  object->SetRotation(Slerp(object->Rotation(), facing, rotationDamping * DeltaTime()));
  const Vec3 place = target->Position() + kUp * height - distance * Normalized(direction);
  object->SetPosition(force ? place : MoveTowards(object->Position(), place, positionDamping));
}

void ThirdPersonCamera::Switch(bool on) {
  if (auto* camera = object->Get<Camera>()) camera->SetEnabled(on);
  if (auto* listener = object->Get<AudioListener>()) listener->SetEnabled(on);
}

}  // namespace zv
