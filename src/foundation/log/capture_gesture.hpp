#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class CanvasGroup;

/// The field diagnostic: holding fingers on three marked points of the screen captures and sends the log.
class Controller : public Component {
 public:
  /// A marked point, in screen pixels.
  struct PointerClass {
    Vec2 PointPosition{0};
  };

  Ref<CanvasGroup> SmallMessageCanvas;  ///< The notice that a capture shows.
  float MsgStayTimer = 1.5f;
  /// When empty: the bottom right corner, the middle of the bottom edge and the top left corner.
  std::vector<PointerClass> TouchPointers;
  float PointersDownTimer = 3;

 private:
  enum class SmallMsgStates { Up, Stay, Down, Wait };

  void OnCreate() override;
  void OnFrame() override;
  void SmallMsgBehavior(float& opacity);
  void WatchGesture();
  bool PointersHeld() const;

  SmallMsgStates msgState_ = SmallMsgStates::Wait;
  float stayLeft_ = 0;
  float heldFor_ = 0;
  bool sendInitiated_ = false;
};

}  // namespace zv
