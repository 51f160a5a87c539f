/*
 * Works out how the player turns, gains speed, jumps and loses speed at walls, on a MotionState
 * that the caller owns. Each scheme's step updates the speed and the jump, leaves the frame's
 * displacement in motionVector and returns turns and sounds as effects. Contact with the ground
 * sets toucheReset, which a head-on wall hit uses up, so a wall costs speed once until the next
 * landing. GovernSpeed sets the rate of gain that the steps read.
 */
#include "gameplay/player/movement/movement_rules.hpp"

#include <limits>

namespace zv {
namespace {

constexpr float kJoystickAGain = 0.65f;
constexpr float kJoystickBGain = 0.4f;
constexpr float kForwardJumpPush = 0.2f;

constexpr float kFastSpeed = 10;
constexpr float kFastGain = 0.3f;
constexpr float kSpeedWindow = 0.1f;
constexpr float kMaxRisePerWindow = 10;

constexpr float kWallNormal = 0.25f;
constexpr float kHeadOnAngle = 35;
constexpr float kPercentKeptAtWall = 80;

/// Never slows a rise, so a lift that is entered in the frame of a landing keeps its boost.
void Jump(MotionState& state) {
  state.velocity.y = std::max(state.velocity.y, kJumpSpeed);
}

/// One jump for each contact with the ground while the button is held. True when it jumped.
bool JumpByButton(MotionState& state, bool grounded) {
  const bool wanted = grounded && state.isJumping;
  // With the button held over the steps ground, ground, air, ground, the player jumps on the first
  // and the last: firstFrameJump stays set until a step off the ground or with the button up.
  const bool jumps = wanted && !state.firstFrameJump;
  if (jumps) Jump(state);
  if (grounded) state.toucheReset = true;
  state.firstFrameJump = wanted;
  return jumps;
}

void FinishStep(MotionState& state, float dt) {
  // surfaceVelocity is already a displacement for one frame, so it is not multiplied by dt.
  state.motionVector = state.slowMotionCoef * state.velocity * dt + state.surfaceVelocity;
}

void Head(MotionState& state, float leftwards, float forwards, Quat rotation) {
  const Vec3 world = CalculateVelocityDirection({leftwards, state.velocity.y, forwards}, rotation);
  state.velocity.x = world.x;
  state.velocity.z = world.z;
}

void GainOnJoystickB(MotionState& state, const StepInput& input) {
  const float gain = state.bonusSpeed * input.dt * kJoystickBGain;
  if (state.useJoystickC) {
    if (state.isJumping) state.speed += gain;
    // In the casual variant speed grows only while jumping, and touching the ground without the
    // button drops it to defSpeed.
    if (!state.isJumping && input.grounded) state.speed = state.defSpeed;
  } else if (state.AutoRun) {
    state.speed += gain;
  } else {
    state.speed = input.stick.y > 0 ? state.speed + input.stick.y * gain : state.defSpeed;
  }
}

/// In the air a stick that is let go keeps its last push, and a forward jump can be stopped but not reversed.
float ForwardFactor(MotionState& state, const StepInput& input) {
  const float push = input.stick.y;
  if (state.AutoRun) return 1;
  if (input.grounded) {
    state.wasForwardJump = false;
    return push;
  }
  if (std::abs(push) > std::numeric_limits<float>::denorm_min()) {
    if (push > kForwardJumpPush) state.wasForwardJump = true;
    // After a forward push of 0.8 in the air, pulling back to -0.5 stores 0, so the player stops.
    // Without a forward push before it, -0.5 is stored and moves the player backwards.
    state.beforeJumpMagnitude.y = push < 0 && state.wasForwardJump ? 0 : push;
  }
  return state._autoJump ? push : state.beforeJumpMagnitude.y;
}

}  // namespace

bool MotionState::Holds(std::string_view turnKey) const {
  return std::ranges::find(touches, turnKey) != touches.end();
}

void SelectScheme(MotionState& state, ControlScheme scheme) {
  state.useButtons = scheme == ControlScheme::buttons;
  state.useJoystickA = scheme == ControlScheme::joystickA;
  state.useJoystickC = scheme == ControlScheme::joystickBCasual;
  // The casual variant sets both flags, because it runs through joystick B's step and differs only
  // in how speed is gained.
  state.useJoystickB = scheme == ControlScheme::joystickB || state.useJoystickC;
}

StepEffects StepButtons(MotionState& state, const StepInput& input) {
  StepEffects effects;
  if (!state.touches.empty()) {
    const float turn = input.dt * kTurnFrames * state.sensitivity * state.rotQ * input.turnCoef;
    if (state.Holds(kTurnRight)) effects.yaw = turn;
    // Tested second, so left wins when both buttons are held.
    if (state.Holds(kTurnLeft)) effects.yaw = -turn;
    state.speed += state.bonusSpeed * input.dt;
  }
  if (input.grounded) {
    // A boost skips the automatic jump for one step on the ground, and the flag is then used up.
    if (!state._isBoosted) Jump(state);
    state._isBoosted = false;
    state.toucheReset = true;
  }
  FinishStep(state, input.dt);
  return effects;
}

StepEffects StepJoystickA(MotionState& state, const StepInput& input) {
  StepEffects effects;
  effects.yaw = state.sensitivity * (input.axis * input.dt * kTurnFrames) * input.turnCoef;
  if (input.axis != 0) state.speed += state.bonusSpeed * input.dt * kJoystickAGain;
  effects.jumpSound = JumpByButton(state, input.grounded);
  Head(state, 0, state.speed, input.rotation);
  FinishStep(state, input.dt);
  return effects;
}

StepEffects SwipeLook(const MotionState& state, const StepInput& input) {
  const Vec2 look = input.turnCoef * state.sensitivity * input.swipe;
  return {.yaw = look.x * input.dt * kTurnFrames, .lookUp = look.y};
}

StepEffects StepJoystickB(MotionState& state, const StepInput& input) {
  StepEffects effects = SwipeLook(state, input);
  GainOnJoystickB(state, input);
  effects.jumpSound = JumpByButton(state, input.grounded);
  // The sideways part uses defSpeed, so gained speed acts only forwards and back. The sign is
  // turned because Head takes x as pointing left.
  Head(state, -input.stick.x * state.defSpeed, state.speed * ForwardFactor(state, input), input.rotation);
  FinishStep(state, input.dt);
  return effects;
}

Vec3 CalculateVelocityDirection(Vec3 local, Quat rotation) {
  // The inverse gives x and y with their signs flipped. For x that turns left into the world's
  // right-pointing axis, while y is flipped back below: without rotation, (2, 5, 6) becomes (-2,
  // 5, 6).
  const glm::mat3 axes(rotation * -kRight, rotation * -kUp, rotation * kForward);
  const Vec3 world = glm::inverse(axes) * local;
  return {world.x, -world.y, world.z};
}

void GovernSpeed(MotionState& state, float dt) {
  state.bonusSpeed = state.speed > kFastSpeed ? kFastGain : 1;
  state.hackTimer += dt;
  if (state.hackTimer <= kSpeedWindow) return;
  // Compares with the speed at the end of the previous window: a rise from 6 to 17 is 11, over the
  // limit, and puts the speed back to defSpeed. A drop is not checked.
  if (state.speed - state.lastChSpeed > kMaxRisePerWindow) state.speed = state.defSpeed;
  state.lastChSpeed = state.speed;
  state.hackTimer = 0;
}

bool IsSideHit(const MotionState& state, Vec3 normal) {
  return normal.y < kWallNormal && state.toucheReset;
}

void TakeSideHit(MotionState& state, Vec3 runningDirection, Vec3 normal) {
  if (AngleBetween(runningDirection, -normal) >= kHeadOnAngle) return;
  state.toucheReset = false;
  // A speed of 10 becomes 8; with defSpeed at 4, a speed of 4.5 would become 3.6 and is held at 4.
  state.speed = std::max(state.defSpeed, state.speed / 100 * kPercentKeptAtWall);
}

void VelocityDeltaCalculate(MotionState& state, float height) {
  const double rise = Round(static_cast<double>(height) - state.lastVelocity, 5);
  const float direction = glm::sign(static_cast<float>(rise));
  // A level frame sets lastDir to 0 but keeps the sum, and the next rise or fall starts it afresh.
  // Heights 0, 0.1, 0.3, 0.2 give sums of 0.1, 0.3 and then 0.1 downwards.
  if (direction != 0 && direction != state.lastDir) state.velocityDelta = 0;
  state.lastDir = direction;
  state.velocityDelta += static_cast<float>(std::abs(rise));
  state.lastVelocity = height;
}

const char* MovementStateName(const MotionState& state, bool grounded, Quat rotation) {
  const float travelled = state.velocityDelta * state.lastDir;
  if (travelled > 0) return "jump";
  // Losing height on the ground is not a landing, so a run downhill falls through to the test of
  // forward motion.
  if (travelled < 0 && !grounded) return "landing";
  // Rounded, since turning the motion back leaves noise where there was none.
  const double forwards = Round((glm::inverse(rotation) * state.motionVector).z, 6);
  if (forwards == 0) return "idle";
  return forwards > 0 ? "run" : "backRun";
}

}  // namespace zv
