#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class JoystickInput;
class VRelController;

/// Beside a swipe zone: while the run goes on, a mouse is captured and looks around without dragging.
/// Escape, typing and every pause free it; a click, or the end of the pause, captures it again.
class MouseLook : public Component {
 public:
  float degreesPerCount = 0.05f;  ///< At sensitivity 1.

  /// Captures the mouse as soon as its button is up.
  void Capture() { wanted_ = true; }
  /// Adds this frame's motion to the look input.
  void AddTo(JoystickInput& look, VRelController& controller);

 protected:
  void OnFrame() override;
  void OnDisable() override;

 private:
  bool wasRunning_ = false;
  bool wanted_ = false;
  float sparePitch_ = 0;  ///< What whole degrees have left over.
};

}  // namespace zv
