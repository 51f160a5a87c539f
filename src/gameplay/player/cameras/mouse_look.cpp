/*
 * Frees or captures the mouse as the run stops and goes on, and adds its motion to the look input.
 * Whole degrees of a vertical move go through that input, while the rest goes straight to the
 * camera.
 */
#include "gameplay/player/cameras/mouse_look.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "gameplay/player/cameras/character_camera.hpp"
#include "gameplay/player/cameras/swipe_controller.hpp"
#include "gameplay/player/movement/slow_motion.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"

namespace zv {

ZV_DESCRIBE(MouseLook, Component) {
  ZV_FIELDS(degreesPerCount);
  ZV_OPERATIONS(Capture);
}

void MouseLook::OnFrame() {
  const VRelController* player = VRelController::LocalController();
  const bool running = player && player->IsRunning() && !player->IsPaused() && !Input::TextEntry();
  const bool wasRunning = std::exchange(wasRunning_, running);
  // An Escape press in the very frame in which the run resumes doesn't stop the capture, since the
  // run must have been going a frame earlier.
  if (!running || (wasRunning && Input::Pressed(Key::escape))) {
    wanted_ = false;
    return Input::CaptureMouse(false);
  }
  // The first frame of a run asks for a capture by itself; the wish then waits until no touch is
  // left.
  wanted_ |= !wasRunning;
  if (Input::Touches().empty() && std::exchange(wanted_, false)) Input::CaptureMouse(Input::UsingMouse());
}

void MouseLook::OnDisable() {
  wasRunning_ = false;
  Input::CaptureMouse(false);
}

void MouseLook::AddTo(JoystickInput& look, VRelController& controller) {
  const Vec2 swipe = Input::MouseMotion() * degreesPerCount;
  const float degreesPerSwipe =
      controller.sensitivity * SlowMotionManager::TryGetParameter(kRotationSensivity, 1);
  // This also guards the divisions below by the frame time and by degreesPerSwipe.
  if (swipe == Vec2(0) || DeltaTime() <= 0 || degreesPerSwipe <= 0) return;

  // A swipe's turn grows with the frame time, but the same move of a mouse must always turn as far.
  look.tempData.x += swipe.x / (DeltaTime() * kTurnFrames);

  sparePitch_ += swipe.y * degreesPerSwipe;
  // With 0.3 left over and a move of 0.4 degrees, the sum 0.7 rounds to 1: one degree goes to the
  // look input and -0.3 stays for the camera.
  const float whole = std::round(sparePitch_);
  sparePitch_ -= whole;
  look.tempData.y += whole / degreesPerSwipe;
  if (CharacterCamera* camera = controller.CharacterCam()) camera->SetFineAngle(sparePitch_);
}

}  // namespace zv
