#include "foundation/log/capture_gesture.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/log/log_capture.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {
namespace {

/// Worked out anew each time, since a window can change its size.
std::vector<Controller::PointerClass> DefaultPointers() {
  const glm::ivec2 screen = app().screenSize;
  return {{Vec2(screen.x, 0)}, {Vec2(screen.x / 2, 0)}, {Vec2(0, screen.y)}};
}

}  // namespace

void Controller::OnCreate() {
  KeepAcrossScenes::Activate(object);
  stayLeft_ = MsgStayTimer;
}

void Controller::OnFrame() {
  if (SmallMessageCanvas) SmallMsgBehavior(SmallMessageCanvas->alpha);
  LogcatCapture::LoggingState(LogcatCapture::SwitchedOn());
  WatchGesture();
}

void Controller::SmallMsgBehavior(float& opacity) {
  switch (msgState_) {
    case SmallMsgStates::Up:
      opacity = MoveTowards(opacity, 1, DeltaTime());
      if (opacity >= 1) msgState_ = SmallMsgStates::Stay;
      break;
    case SmallMsgStates::Stay:
      stayLeft_ -= DeltaTime();
      if (stayLeft_ > 0) break;
      stayLeft_ = MsgStayTimer;
      msgState_ = SmallMsgStates::Down;
      break;
    case SmallMsgStates::Down:
      opacity = MoveTowards(opacity, 0, DeltaTime());
      if (opacity <= 0) msgState_ = SmallMsgStates::Wait;
      break;
    case SmallMsgStates::Wait: opacity = 0; break;
  }
}

void Controller::WatchGesture() {
  if (Input::Touches().empty()) {
    sendInitiated_ = false;
    heldFor_ = 0;
    return;
  }
  if (PointersHeld()) heldFor_ += DeltaTime();
  if (heldFor_ < PointersDownTimer || sendInitiated_) return;

  Debugger::Log("<CustomDebugger.Controller> [Update] Logcat Capturing and Sending.");
  msgState_ = SmallMsgStates::Up;
  sendInitiated_ = true;
  heldFor_ = 0;
  LogcatCapture::Capture();
}

bool Controller::PointersHeld() const {
  const auto pointers = TouchPointers.empty() ? DefaultPointers() : TouchPointers;
  const int reach = app().screenSize.y / 4;
  std::size_t pairs = 0;
  for (const Touch& touch : Input::Touches()) {
    pairs += std::ranges::count_if(pointers, [&](const PointerClass& pointer) {
      return glm::distance(touch.position, pointer.PointPosition) <= static_cast<float>(reach);
    });
  }
  return pairs >= pointers.size();
}

ZV_DESCRIBE(Controller::PointerClass) {
  ZV_FIELDS(PointPosition);
}

ZV_DESCRIBE(Controller, Component) {
  ZV_FIELDS(SmallMessageCanvas, MsgStayTimer, TouchPointers, PointersDownTimer);
}

}  // namespace zv
