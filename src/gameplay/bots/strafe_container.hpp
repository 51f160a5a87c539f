#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// The jumps that a bot could make from the block it is on, and the one it picks.
class StrafeContainer : public Component {
 public:
  /// One jump.
  struct StrafeInfo {
    float aceleration = 0;  ///< Added to the forward speed each second.
    float rotateAngle = 0;  ///< The yaw to take.
    float strafeAngle = 0;  ///< How far the bot can turn in this jump.
  };

  std::vector<StrafeInfo> availableBlocksInfos;  ///< Those that reach a block further on.
  std::vector<StrafeInfo> extraBlocksInfos;      ///< The fallbacks.
  StrafeInfo selectedBlocksInfos;
  bool infoUpdated = false;

  // A weaving pattern, made by Generate.
  std::vector<float> strafeDirDelts;
  std::vector<float> strafeDurartions;
  std::vector<int> directions;
  bool generated = false;

  void Clear();
  /// Picks at the first call after Clear, and keeps to it.
  StrafeInfo GetBlockMoveInfo();
  /// The same, within a window of yaws that leads away from a wall.
  StrafeInfo GetBlockMoveInfo(Vec2 window);

  /// Splits a turn of `strafe` degrees in all into left and right segments, unless that was done.
  void Generate(float target, float strafe, float rotateSpeed);
  static float GetTimeForAngle(float angle, float speed) { return angle / speed; }
};

}  // namespace zv
