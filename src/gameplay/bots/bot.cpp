/*
 * Moves a bot along its course as a chain of ballistic hops. Landing on a block clears strafeInfo,
 * ChangeBlock refills it with candidate jumps through Consider, and the next live frame picks one
 * and flies it until another trigger restarts jumpTimer. A wall holds the forward speed at zero
 * and narrows the next pick to a window of yaws. Death only starts respawnTimer, which OnFrame
 * counts down before it calls Respawn.
 */
#include "gameplay/bots/bot.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "gameplay/player/course/course_parts.hpp"

namespace zv {
namespace {

constexpr float kGravity = 9.8f;
constexpr float kRespawnSeconds = 2;
constexpr int kSlots = 10;
constexpr std::size_t kJumpsPerBlock = 5;
/// A fallback jump keeps an acceleration below this, by chance.
constexpr float kMildAcceleration = 2;

Vec3 Level(Vec3 vector) {
  return {vector.x, 0, vector.z};
}

}  // namespace

void ZuBotAI::OnStart() {
  BSC = FindInstance<BotsStrategyController>();
  strafeInfo = object->Get<StrafeContainer>();
  startPoisition = object->Position();
  startRotation = object->Rotation();
  // Rising to jumpHeight takes a launch speed of sqrt(2gh), and the flight lasts twice the time to
  // the top. The default 1.225 gives a speed of 4.9, a flight of 1 second and at most 150 degrees
  // of turning.
  jumpSpeed = std::sqrt(2 * kGravity * jumpHeight);
  jumptime = 2 * jumpSpeed / kGravity;
  maxStrafeAngle = rotateSpeed * jumptime;
  Respawn();
}

void ZuBotAI::Respawn() {
  object->SetPosition(startPoisition);
  object->SetRotation(startRotation);
  jumpTimer = respawnTimer = 0;
  moveTempSpeed = moveSpeed;
  curblock = Vec2(0);
  strafeInfo->Clear();
  onAnimation.Invoke("run");
}

void ZuBotAI::BotDie() {
  respawnTimer = kRespawnSeconds;
  onAnimation.Invoke("death");
}

void ZuBotAI::OnFrame() {
  if (respawnTimer > 0) {
    respawnTimer -= DeltaTime();
    if (respawnTimer <= 0) Respawn();
    return;
  }
  jumpTimer += DeltaTime();
  const auto jump =
      wallCollision ? strafeInfo->GetBlockMoveInfo(collisionAvoidAngle) : strafeInfo->GetBlockMoveInfo();
  moveVelocity = wallCollision ? 0 : moveTempSpeed + jump.aceleration * jumpTimer;
  const Vec3 velocity(0, jumpSpeed - kGravity * jumpTimer, moveVelocity);
  object->SetPosition(object->Position() + object->Rotation() * velocity * DeltaTime());
  const Vec3 angles = object->Euler();
  object->SetEuler({angles.x, jump.rotateAngle, angles.z});
}

void ZuBotAI::OnTriggerEnter(Collider& other) {
  if (!strafeInfo) return;
  if (other.object->tag == "Deadly") {
    BotDie();
  } else if (const auto* block = other.object->Get<StrafeBlock>()) {
    // Must come before ChangeBlock, which appends to these lists; it also lets the next frame pick
    // anew.
    strafeInfo->Clear();
    ChangeBlock(*block);
    if (wallCollision && AngleAlongWall() >= 90) wallCollision = nullptr;
    if (wallCollision) WallCollision();
    // SetAnimation("jump") switches the "death" flag off, so a dead bot that still touches a block
    // must not send it.
    if (!IsDead()) onAnimation.Invoke("jump");
  } else if (!other.object->Get<respawnTrigger>()) {
    wallCollision = other.object;
    WallCollision();
  }
  // A wall cannot leave the bot slower than moveSpeed: 4 * 0.8 = 3.2 goes back to 4, while 10
  // keeps its 8.
  moveTempSpeed = std::max(moveTempSpeed, moveSpeed);
  jumpTimer = 0;
}

void ZuBotAI::OnTriggerExit(Collider& other) {
  if (other.object == wallCollision) wallCollision = nullptr;
}

float ZuBotAI::AngleAlongWall() const {
  const Vec3 fromWall = Level(object->Position() - wallCollision->Position());
  const float side = AngleBetween(fromWall, wallCollision->Right()) < 90 ? -1 : 1;
  return AngleBetween(Level(object->Forward()), Level(side * wallCollision->Right()));
}

void ZuBotAI::WallCollision() {
  moveTempSpeed *= degresOnCollision;
  const Vec3 fromWall = Level(object->Position() - wallCollision->Position());
  const float front = AngleBetween(fromWall, wallCollision->Forward()) < 90 ? 1 : -1;
  // With a yaw of 300, front 1 and 60 degrees along the wall, the window is 270 and 180. Its ends
  // can come in either order.
  collisionAvoidAngle = object->Euler().y + front * (AngleAlongWall() - Vec2(90, 180));
}

void ZuBotAI::ChangeBlock(const StrafeBlock& block) {
  // At a wall moveVelocity is 0, so the speed that WallCollision reduced is kept.
  if (moveVelocity > moveSpeed) moveTempSpeed = moveVelocity;
  curblock = block.num;
  const Vec3 position = object->Position();
  const float yaw = object->Euler().y;
  for (int iteration = 0; iteration < BSC->blockAnalizingCount; ++iteration) {
    for (const Vec3 point :
         BSC->GetTotalAvailableWays(RoundToInt(curblock.x), RoundToInt(curblock.y), iteration, kSlots)) {
      Consider(Level(point - position), yaw >= 180 ? yaw - 360 : yaw, iteration);
    }
  }
}

void ZuBotAI::Consider(Vec3 offset, float yaw, int iteration) {
  const float rotateAngle = yaw + AngleDelta(yaw, glm::degrees(std::atan2(offset.x, offset.z)));
  // Solves distance = speed * t + a * t * t / 2 for a. With a flight of 1 second, a speed of 4 and
  // a distance of 4.25, a is 0.5 and the turn below is 75 degrees.
  const float aceleration = 2 * (glm::length(offset) - moveTempSpeed * jumptime) / (jumptime * jumptime);
  const float turn = jumptime * rotateSpeed * aceleration / strafeAceleration;
  // A jump that needs braking has a negative turn, which no angle can meet, so it is never
  // reachable.
  const bool turnsEnough = std::abs(rotateAngle) <= turn;
  const bool reachable = turnsEnough && turn <= maxStrafeAngle;

  auto& jumps = reachable && iteration > 0 ? strafeInfo->availableBlocksInfos : strafeInfo->extraBlocksInfos;
  // The cap grows with the iteration, 5 then 10 then 15, so near blocks cannot use up the room for
  // farther ones.
  if (jumps.size() >= kJumpsPerBlock * (iteration + 1)) return;
  const bool accelerates = reachable || (app().Rng().Range(0, 100) < (turnsEnough ? 30 : 50) &&
                                         aceleration > 0 && aceleration < kMildAcceleration);
  jumps.push_back({accelerates ? aceleration : 0, rotateAngle, accelerates ? turn : 0});
}

void AnimationControlling::SetAnimation(const std::string& name) const {
  const Ref<Animator> animator = object->GetInChildren<Animator>();
  if (name == "jump") {
    animator->SetTrigger("jump");
  } else if (name == "idle" || name == "run" || name == "death") {
    animator->SetBool("run", name == "run");
  } else {
    return Log::Info("NoSuchAnimation");
  }
  animator->SetBool("death", name == "death");
}

// Copies from `change` to `main`: position and rotation in the world, but scale relative to the
// parent.
void AnimationControlling::SetTranfsorm(Object* main, Object* change) {
  main->SetPosition(change->Position());
  main->SetRotation(change->Rotation());
  main->SetLocalScale(change->LocalScale());
}

ZV_DESCRIBE(ZuBotAI, Component) {
  ZV_FIELDS(moveSpeed, jumpHeight, degresOnCollision, rotateSpeed, strafeAceleration, onAnimation);
  ZV_OPERATIONS(BotDie);
}

ZV_DESCRIBE(AnimationControlling, Component) {
  ZV_OPERATIONS(SetAnimation, SetTranfsorm);
}

}  // namespace zv
