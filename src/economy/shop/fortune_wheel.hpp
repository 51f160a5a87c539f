#pragma once

#include "engine/physics/collider.hpp"
#include "engine/ui/controls.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

/// The panel of the fortune wheel: a spin every few hours for an advertisement, and the prize under the
/// pointer. The prizes go by the names of the segments, "roulette (1)" to "roulette (10)".
class RouletteScript : public Component {
 public:
  Ref<Button> spin_btn;
  Ref<Button> back_btn;
  Ref<Text> spin_waitTime;
  BoolEventGroup onReadyToSpin;
  Ref<Rect> wheel_tr;
  Ref<Object> center_arrow;
  std::vector<Ref<BoxCollider2D>> meshcols;  ///< Each is a child of its segment.
  float rotationSpeed = 0;                   ///< Degrees a second.
  bool isRotate = false;
  float cooldown = 4;  ///< Hours.

  Event<> onSpinStarted;
  Event<> onSegmentPassed;     ///< Only once the wheel is slow enough for the eye to follow.
  Event<std::string> onPrize;  ///< With the prize in words.

  void startSpin();
  /// Not from the advertisement until the prize.
  void closeSpin();

  static bool SpinAvailable();
  static DateTime ServerTime();
  static void Logging(const std::string& action, const std::string& info, const std::string& moreInfo = {});

 private:
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override { SetBusy(false); }

  Duration Cooldown() const;
  /// Shows whether a spin is allowed, and says so.
  bool timeCheck();
  void OnAdResult(bool watched);
  void Turn();
  void dropitem_id(const std::string& segment);
  /// While it is busy, nothing else on the screen can be operated.
  void SetBusy(bool busy);

  bool busy_ = false;
  Ref<Object> shield_;
  Ref<BoxCollider2D> lastPassed_;
};

/// Opens the wheel's panel.
class roulleteManager : public Component {
 public:
  Ref<Object> parent_panel;
  Ref<Object> wheelOpen_panel;

  /// Does nothing while the panel is there.
  void openWheel();

 private:
  Ref<Object> opened_;
};

}  // namespace zv
