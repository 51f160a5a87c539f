#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// What a lesson of the tutorial asks of the local player.
enum class TutorialGoalType {
  turn,        ///< Turn so many degrees, in either direction.
  speed,       ///< Run at least so fast.
  checkpoint,  ///< Reach a checkpoint that was not reached before.
  finish,      ///< Cross the finish, alone or in a race.
};

/// Tells the scene once the local player has done what a lesson asks, counting from when it is enabled.
class TutorialGoal : public Component {
 public:
  TutorialGoalType goal = TutorialGoalType::turn;
  float amount = 0;         ///< Degrees or speed.
  Event<float> onProgress;  ///< Each frame, how far the player has come, from 0 to 1.
  Event<> onReached;

 private:
  void OnEnable() override;
  void OnFrame() override;
  /// The player's heading, in degrees.
  static std::optional<float> Heading();
  float Progress();

  std::optional<float> lastHeading_;
  float turned_ = 0;
  int checkpointsBefore_ = 0;
  int raceFinishesBefore_ = 0;
  bool reached_ = false;
};

}  // namespace zv
