/*
 * Turns touches, sticks and keys into one movement step for the chosen control scheme. RunSchemes
 * captures the frame's input, runs the matching step on a worker and waits for it; the step
 * changes the motion state and returns effects, which Post passes on to the player, the sound and
 * the camera. RideAlong handles the keys and joystick B's looking around, or only lets go of
 * released keys while the player is paused. SelectControls must have picked a scheme first, since
 * its flags decide which branches run.
 */
#include <future>

#include "engine/input/input.hpp"
#include "engine/ui/joystick.hpp"
#include "foundation/threads/worker_pool.hpp"
#include "gameplay/player/cameras/character_camera.hpp"
#include "gameplay/player/cameras/mouse_look.hpp"
#include "gameplay/player/cameras/swipe_controller.hpp"
#include "gameplay/player/movement/slow_motion.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/sound/jump_sound.hpp"

namespace zv {
namespace {

/// A held turn key counts as a swipe of this many pixels a frame.
constexpr float kKeySwipe = 10;

/// The middle strip of the screen, where a finger slides the pitch; the turn buttons lie to its sides.
constexpr float kStripLeft = 0.4f;
constexpr float kStripRight = 0.6f;
constexpr float kPixelsPerDegree = 15;
constexpr float kDragFactorPerPixel = 0.002f;

/// 1 or -1 while one of two keys is held, 0 as the last comes up; otherwise the touch controls have the say.
std::optional<float> KeyAxis(Key plus, Key minus) {
  // The minus key is tested first and wins when both are held. Releasing one key while the other
  // is still down gives the held key's value, not 0.
  if (Input::Held(minus)) return -1;
  if (Input::Held(plus)) return 1;
  if (Input::Released(minus) || Input::Released(plus)) return 0;
  return std::nullopt;
}

/// The frame goes on only with the finished step.
void RunOnWorker(std::function<void()> step) {
  // std::function needs a copyable callable and packaged_task can only be moved, so the task is
  // shared through a pointer.
  const auto task = std::make_shared<std::packaged_task<void()>>(std::move(step));
  std::future<void> done = task->get_future();
  ThreadsBehavior::AsyncTask([task] { (*task)(); });
  // Blocks until the step has run, which is what lets callers capture locals by reference, and
  // rethrows here an exception that the step threw.
  done.get();
}

}  // namespace

void VRelController::SelectControls(int number) {
  joystick_ = nullptr;
  swipeZone_ = nullptr;
  // The order must match ControlScheme, because the same number picks both the panel and the
  // scheme: 1 is useButtons_panel and ControlScheme::buttons.
  const std::array panels{useJoystick_panel, useButtons_panel, useJoystick_panelB, useJoystick_panelBCasual};
  if (number < 0 || number >= std::ssize(panels)) return;
  SelectScheme(*this, static_cast<ControlScheme>(number));
  for (int i = 0; i < std::ssize(panels); ++i) {
    if (panels[i]) panels[i]->SetActive(i == number);
  }
}

void VRelController::AddTouch(const std::string& key) {
  // KeyboardController calls this every frame while a key is held, so without the check the list
  // would keep growing.
  if (!Holds(key)) touches.push_back(key);
}

void VRelController::DropTouch(const std::string& key) {
  std::erase(touches, key);
}

void VRelController::joystickJump() {
  if (_autoJump) return;
  if (joystick_) beforeJumpMagnitude = joystick_->Direction();
  isJumping = true;
}

void VRelController::joystickNotJump() {
  // With auto-jump on, letting go of the button leaves isJumping true.
  isJumping = _autoJump;
}

// Keys count as pressed for as long as they are held, so one that is held through a respawn or a pause works.
void VRelController::KeyboardController() {
  if (useButtons) {
    for (const auto& [key, turn] : {std::pair(Key::a, kTurnLeft), std::pair(Key::d, kTurnRight)}) {
      if (Input::Held(key)) AddTouch(turn);
      if (Input::Released(key)) DropTouch(turn);
    }
  }
  if (useJoystickA) {
    // KeyAxis is asked with A as the plus key, so the sign is turned: A gives -1 on the axis and D
    // gives 1.
    if (const auto left = KeyAxis(Key::a, Key::d)) Input::SetAxis(kTurnAxis, -*left);
    JumpKey();
  }
  if (useJoystickB && CameraSwipeController()) {
    JoystickBKeys();
    JumpKey();
  }
}

void VRelController::JumpKey() {
  // The isJumping test makes a held key call joystickJump once, so the stick direction stored
  // there is the one from the start of the press.
  if (Input::Held(Key::space) && !isJumping) joystickJump();
  if (Input::Released(Key::space)) joystickNotJump();
}

void VRelController::JoystickBKeys() {
  if (const auto left = KeyAxis(Key::a, Key::d)) swipeZone_->SetTempX(-*left * kKeySwipe);
  const auto push = KeyAxis(Key::w, Key::s);
  if (push && OnScreenJoystick()) joystick_->SetVertical(*push);
  if (auto* mouse = swipeZone_->object->Get<MouseLook>()) mouse->AddTo(*swipeZone_, *this);
}

// Stands in for KeyboardController during a pause, so a key that comes up then does not leave its
// turn, push or jump in force afterwards.
void VRelController::ReleaseKeys() {
  if (Input::Released(Key::a) || Input::Released(Key::d)) {
    touches.clear();
    Input::SetAxis(kTurnAxis, 0);
  }
  if (joystick_ && (Input::Released(Key::w) || Input::Released(Key::s))) joystick_->SetVertical(0);
  if (Input::Released(Key::space)) joystickNotJump();
  if (swipeZone_) swipeZone_->AutoClean();
}

void VRelController::SlideLook() {
  const std::vector<Touch>& fingers = Input::Touches();
  if (fingers.size() != 1 || fingers[0].phase == TouchPhase::began || fingers[0].phase == TouchPhase::ended) {
    rotQ = 1;
    return;
  }
  const Touch& touch = fingers[0];
  if (touch.phase != TouchPhase::moved) return;
  const float across = touch.position.x / static_cast<float>(app().screenSize.x);
  const bool inStrip = across > kStripLeft && across < kStripRight;
  // The constant is both threshold and scale: a slide of 15 pixels or less in a frame is ignored,
  // and one of 30 tilts the camera by 2 degrees.
  if (inStrip && std::abs(touch.delta.y) > kPixelsPerDegree && CharacterCam()) {
    camera_->UpdateAngle(touch.delta.y / kPixelsPerDegree);
  }
  const bool outwards =
      (across < kStripLeft && touch.delta.x < 0) || (across > kStripRight && touch.delta.x > 0);
  // The factor builds up over the drag: 50 pixels outwards add 0.1, so rotQ goes from 1 to 1.1. It
  // returns to 1 when a touch begins or ends, or when there is not exactly one finger.
  if (useButtons && outwards) rotQ += kDragFactorPerPixel * std::abs(touch.delta.x);
}

// Everything that needs the scene is looked up here, on the main thread, before the step sets off.
StepInput VRelController::CaptureInput(bool grounded, Quat rotation) {
  return {.dt = DeltaTime(),
          .grounded = grounded,
          .rotation = rotation,
          .turnCoef = SlowMotionManager::TryGetParameter(kRotationSensivity, 1),
          .axis = Input::Axis(kTurnAxis),
          .stick = OnScreenJoystick() ? joystick_->Direction() : Vec2(0),
          .swipe = CameraSwipeController() ? swipeZone_->GetInputData() : Vec2(0)};
}

void VRelController::RunSchemes(bool grounded, Quat rotation) {
  const StepInput input = CaptureInput(grounded, rotation);
  if (useButtons) RunOnWorker([&] { ControllerTouch(input); });
  if (useJoystickA) RunOnWorker([&] { ControllerJoyA(input); });
  if (useJoystickB && swipeZone_ && joystick_ && CharacterCam()) RunOnWorker([&] { ControllerJoyB(input); });
}

void VRelController::ControllerTouch(const StepInput& input) {
  Post(StepButtons(*this, input));
}

void VRelController::ControllerJoyA(const StepInput& input) {
  Post(StepJoystickA(*this, input));
}

void VRelController::ControllerJoyB(const StepInput& input) {
  Post(StepJoystickB(*this, input));
  swipeZone_->AutoClean();
}

void VRelController::Post(const StepEffects& effects) {
  if (effects.yaw) {
    ThreadsBehavior::SyncTask(Bind(this, [this, yaw = *effects.yaw] { object->Rotate(kUp * yaw); }));
  }
  if (auto* sound = effects.jumpSound ? object->Get<Sound::StrafeSoundManager>() : nullptr) {
    ThreadsBehavior::SyncTask(Bind(sound, [sound] { sound->Play(); }));
  }
  if (effects.lookUp) camera_->UpdateAngle(*effects.lookUp);
}

void VRelController::RideAlong() {
  ShowTimeAndSpeed();
  if (isPaused) return ReleaseKeys();
  KeyboardController();
  if (useJoystickB && CameraSwipeController() && CharacterCam()) {
    // SwipeLook does not read grounded, so false is only a filler.
    Post(SwipeLook(*this, CaptureInput(false, object->Rotation())));
    swipeZone_->AutoClean();
  }
  AdvanceClocks();
}

}  // namespace zv
