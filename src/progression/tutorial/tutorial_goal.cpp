/*
 * Measures each frame how far the local player has come with one goal, and reports once when it is
 * reached. OnEnable takes the starting values, Progress compares the present state with them, and
 * OnFrame passes the result on until it is 1. Enabling the component again starts the goal afresh.
 */
#include "progression/tutorial/tutorial_goal.hpp"

#include "engine/core/describe.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/run/globals.hpp"

namespace zv {
namespace {

float Share(float done, float needed) {
  // A goal that needs nothing counts as done, which also avoids dividing by zero.
  return needed > 0 ? std::clamp(done / needed, 0.0f, 1.0f) : 1;
}

}  // namespace

ZV_ENUM(TutorialGoalType, turn, speed, checkpoint, finish);

ZV_DESCRIBE(TutorialGoal, Component) {
  ZV_FIELDS(goal, amount, onProgress, onReached);
}

void TutorialGoal::OnEnable() {
  lastHeading_ = Heading();
  turned_ = 0;
  checkpointsBefore_ = GameManager::LastRespawnPoint();
  raceFinishesBefore_ = Globals::raceFinishes();
  reached_ = false;
}

void TutorialGoal::OnFrame() {
  if (reached_) return;
  const float progress = Progress();
  onProgress.Invoke(progress);
  if (progress < 1) return;
  // Set before the event, so that a reaction that enables the goal again isn't overwritten
  // afterwards.
  reached_ = true;
  onReached.Invoke();
}

std::optional<float> TutorialGoal::Heading() {
  const VRelController* player = VRelController::LocalController();
  if (!player) return std::nullopt;
  const Vec3 forward = player->object->Forward();
  // 0 points along +z and 90 along +x; the angle jumps between 180 and -180 behind.
  return glm::degrees(std::atan2(forward.x, forward.z));
}

float TutorialGoal::Progress() {
  switch (goal) {
    case TutorialGoalType::turn: {
      const std::optional<float> heading = Heading();
      // The remainder takes the short way round: from 179 to -179 the difference is -358, which
      // counts as 2 degrees. Turns add up in both directions, so 30 left and 30 right make 60.
      if (heading && lastHeading_) turned_ += std::abs(std::remainder(*heading - *lastHeading_, 360.0f));
      // Without a player this becomes empty, so the first heading after a gap is only a new start
      // and adds no turn.
      lastHeading_ = heading;
      return Share(turned_, amount);
    }
    case TutorialGoalType::speed: {
      // From the speed that every run starts at, so that the bar starts empty and empties at a stop.
      const VRelController* player = VRelController::LocalController();
      // With a starting speed of 10 and an amount of 15, a speed of 12.5 gives 0.5.
      return player ? Share(player->speed - player->defSpeed, amount - player->defSpeed) : 0;
    }
    case TutorialGoalType::checkpoint: return GameManager::LastRespawnPoint() > checkpointsBefore_ ? 1 : 0;
    case TutorialGoalType::finish:
      return Globals::Finish() || Globals::raceFinishes() > raceFinishesBefore_ ? 1 : 0;
  }
  return 0;
}

}  // namespace zv
