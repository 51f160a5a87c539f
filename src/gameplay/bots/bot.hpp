#pragma once

#include "engine/animation/animator.hpp"
#include "gameplay/bots/bot_course.hpp"
#include "gameplay/bots/strafe_container.hpp"

namespace zv {

/// A runner that hops along a map's bot course in fixed arcs. Every client runs its own.
class ZuBotAI : public Component, public TriggerListener {
 public:
  float moveSpeed = 4;
  float jumpHeight = 1.225f;
  float degresOnCollision = 0.8f;  ///< What a wall leaves of its speed.
  float rotateSpeed = 150;         ///< Degrees a second.
  float strafeAceleration = 1;     ///< What turning at that rate gains each second.
  Event<std::string> onAnimation;  ///< With a name for AnimationControlling.
  Vec2 curblock{0};

  void BotDie();
  bool IsDead() const { return respawnTimer != 0; }
  void Respawn();
  /// Works out the jumps that lead on from a block.
  void ChangeBlock(const StrafeBlock& block);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void OnStart() override;
  void OnFrame() override;
  void Consider(Vec3 offset, float yaw, int iteration);
  /// Degrees between the bot's heading and the way along the wall towards its middle.
  float AngleAlongWall() const;
  void WallCollision();

  Ref<BotsStrategyController> BSC;
  Ref<StrafeContainer> strafeInfo;
  float jumpSpeed = 0;
  float jumptime = 0;
  float maxStrafeAngle = 0;
  float moveTempSpeed = 0;  ///< As the present jump began.
  float moveVelocity = 0;
  float jumpTimer = 0;
  float respawnTimer = 0;
  Vec3 startPoisition{0};
  Quat startRotation = kNoRotation;
  Ref<Object> wallCollision;
  Vec2 collisionAvoidAngle{0};
};

/// Switches the animator of a bot's model.
class AnimationControlling : public Component {
 public:
  /// "idle", "run", "jump" or "death".
  void SetAnimation(const std::string& name) const;
  static void SetTranfsorm(Object* main, Object* change);
};

}  // namespace zv
