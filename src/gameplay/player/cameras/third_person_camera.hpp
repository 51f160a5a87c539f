#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// Follows a target from behind. The camera and its audio listener are on the same object.
class ThirdPersonCamera : public Component {
 public:
  enum class DependsType { self, target };

  Ref<Object> target;
  float height = 0;  ///< Of the point that it looks at, above the target's feet.
  float distance = 4;
  float rotationDamping = 10;  ///< The share of the remaining turn made in a second.
  float positionDamping = 1;   ///< The furthest it moves in a frame.
  float DefaultFov = 60;
  float DefaultTilt = 20;
  std::vector<DependsType> rotationDepends;  ///< For each axis; kept for the scenes that set it.

  void SetTarget(Object* followed) { target = followed; }
  void RotationDamping(float value) { rotationDamping = value; }
  void PositionDamping(float value) { positionDamping = value; }
  /// With `force` it goes all the way to its place.
  void UpdatePositioning(bool force);
  void Activate() { Switch(true); }
  void Deactivate() { Switch(false); }

  /// After everything that moves a player.
  int Order() const override { return 100; }

 protected:
  void OnFrame() override;

 private:
  void Switch(bool on);
};

}  // namespace zv
