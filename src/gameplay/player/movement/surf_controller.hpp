#pragma once

#include "engine/physics/body.hpp"

namespace zv {

/// Takes the local player over from the movement controller on a surf ramp, and steers its rigid body along
/// the ramp: faster on the way down, no slower on the way up.
class sc_Controller : public Component {
 public:
  std::vector<int> SurfLayers;
  std::vector<Ref<Component>> ComponentsForDisable;  ///< Off while surfing.
  float speed = 3;                                   ///< Along the ramp, before `Acceleration`.
  float rotateSpeed = 3;                             ///< Degrees a frame, for a held turn button.
  float Accelerator = 1;
  float Deaccelerator = 1;
  float Acceleration = 3;  ///< Begins as the player's speed, and is handed back as it.
  Vec3 GravityModify{0, -1, 0};
  Vec3 upVect{0};         ///< The ramp's normal.
  int OutSurfFrames = 0;  ///< Above 30, the player glides instead of following the ramp.
  Vec3 lateVelocity{0};

  bool EnableController() const { return enableController_; }
  void SetEnableController(bool surfing);
  /// Starts surfing on a slope of a surf layer that is neither too flat nor too steep.
  void CollisionBehavior(const Object* touched, Vec3 normal);
  bool IsRamp(const Object* touched, Vec3 normal) const;

  RigidBody* Rigid() const { return object->Get<RigidBody>(); }
  /// Where the movement controller would run.
  int Order() const override { return -11; }

 protected:
  void OnFrame() override;

 private:
  void EnableMainController(bool enabled);
  void Turn();
  Vec3 RampVelocity(float rise);
  Vec3 GlideVelocity() const;

  bool enableController_ = false;
};

/// Starts surf mode on contact, and sees to it that the player is always handed back: off the ramp's end or
/// edge, on other ground, and on a reset.
class SurfSwitch : public Component, public ContactListener {
 public:
  float graceTime = 0.1f;  ///< Seconds without the ramp that still count as on it.

  void OnContact(const Contact& contact) override;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<sc_Controller> surf_;
  float sinceRamp_ = 0;
};

}  // namespace zv
