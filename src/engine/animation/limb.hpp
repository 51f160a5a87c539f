#pragma once

#include <array>
#include <optional>

#include "engine/scene/object.hpp"

namespace zv {

/// Two bones and the hand at their end, which inverse kinematics can pin to a goal.
struct Limb {
  Ref<Object> upper, lower, end;
  /// Where the middle joint points when the limb is straight, in the space of `upper`.
  Vec3 bend{0, 0, -1};

  // The goal, in the world. At weight 0 the limb follows its animation alone.
  Vec3 position{0};
  Quat rotation = kNoRotation;
  float positionWeight = 0;
  float rotationWeight = 0;

  /// Turns the bones so that the end is at the goal, or as near as their lengths allow.
  void Reach();
  /// Takes back what Reach did.
  void Relax();

 private:
  std::optional<std::array<Quat, 3>> relaxed_;
};

}  // namespace zv
