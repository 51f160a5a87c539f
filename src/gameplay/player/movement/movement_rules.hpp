#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

// How the player turns, gains speed and jumps. Nothing here touches the scene, so any thread may run it.
namespace zv {

inline constexpr float kJumpSpeed = 5.2f;
/// Turn rates are given per frame at this frame rate.
inline constexpr float kTurnFrames = 60;
inline constexpr const char* kTurnLeft = "left";
inline constexpr const char* kTurnRight = "right";
/// The axis that steers joystick A.
inline constexpr const char* kTurnAxis = "Horizontal";

/// The values of the setting "Controls".
enum class ControlScheme { joystickA, buttons, joystickB, joystickBCasual };

/// What the rules keep from frame to frame.
struct MotionState {
  float defSpeed = 4;
  float gravity = 15;
  float sensitivity = 3;
  float bonusSpeed = 7;  ///< Speed gained per second.
  float rotQ = 1;        ///< Makes the turn buttons turn faster while one is dragged outwards.
  float speed = 6;
  Vec3 slowMotionCoef{1};

  Vec3 velocity{0};         ///< Only y carries over to the next frame.
  Vec3 motionVector{0};     ///< This frame's displacement.
  Vec3 surfaceVelocity{0};  ///< How far the ground carried the player in the last frame.

  bool isJumping = false;       ///< The jump button is held, or auto-jump is on.
  bool firstFrameJump = false;  ///< This contact with the ground has had its jump.
  bool wasForwardJump = false;
  Vec2 beforeJumpMagnitude{0};  ///< The stick as it last was, for when it is let go in the air.
  bool _isBoosted = false;
  bool toucheReset = false;          ///< A wall may cost speed again.
  std::vector<std::string> touches;  ///< The turn buttons held.
  bool AutoRun = false;
  bool _autoJump = false;

  bool useButtons = false;
  bool useJoystickA = false;
  bool useJoystickB = false;
  bool useJoystickC = false;  ///< With joystick B: its casual variant.

  float hackTimer = 0;
  float lastChSpeed = 0;

  float lastVelocity = 0;   ///< The height in the last frame.
  float velocityDelta = 0;  ///< Height travelled since the player last turned from rising to falling or back.
  float lastDir = 0;        ///< 1 rising, -1 falling, 0 level.

  bool Holds(std::string_view turnKey) const;
};

/// What a scheme's step knows of its frame.
struct StepInput {
  float dt = 0;
  bool grounded = false;
  Quat rotation = kNoRotation;
  float turnCoef = 1;  ///< Slow motion's hold on turning.
  float axis = 0;      ///< Joystick A.
  Vec2 stick{0};       ///< Joystick B.
  Vec2 swipe{0};
};

/// What a step wants done to the scene.
struct StepEffects {
  std::optional<float> yaw;     ///< Degrees to the right.
  std::optional<float> lookUp;  ///< Degrees.
  bool jumpSound = false;
};

void SelectScheme(MotionState& state, ControlScheme scheme);

/// Runs and jumps by itself; gains speed while a turn button is held.
StepEffects StepButtons(MotionState& state, const StepInput& input);
/// Runs by itself; gains speed while the stick turns.
StepEffects StepJoystickA(MotionState& state, const StepInput& input);
/// The stick walks and gains speed; swipes look around.
StepEffects StepJoystickB(MotionState& state, const StepInput& input);
/// The looking around of joystick B alone.
StepEffects SwipeLook(const MotionState& state, const StepInput& input);

/// Turns a velocity in the player's axes, with x pointing left, into the world's.
Vec3 CalculateVelocityDirection(Vec3 local, Quat rotation);

/// Every physics step: sets the rate of gain, and takes away a speed that rose implausibly fast.
void GovernSpeed(MotionState& state, float dt);

/// Whether a contact with this normal is one with a wall that may cost speed.
bool IsSideHit(const MotionState& state, Vec3 normal);
/// Takes a fifth of the speed when the wall was met nearly head-on.
void TakeSideHit(MotionState& state, Vec3 runningDirection, Vec3 normal);

void VelocityDeltaCalculate(MotionState& state, float height);
/// "jump", "landing", "run", "backRun" or "idle".
const char* MovementStateName(const MotionState& state, bool grounded, Quat rotation);

}  // namespace zv
