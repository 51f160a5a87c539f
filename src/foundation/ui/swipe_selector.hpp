#pragma once

#include "engine/ui/pointer.hpp"
#include "engine/ui/rect.hpp"

namespace zv {

/// An entry of a SwipeSelector.
class SelectorElementEvents : public Component {
 public:
  Event<> OnSelect;
};

/// Snaps a scrolled strip to its nearest entry, and shrinks entries as they leave the centre.
/// The strip's first child is fixed; spacers are put after it and at the end. It sits beside the ScrollView.
class SwipeSelector : public Component {
 public:
  enum class AxisContainer { horizontal, vertical };

  AxisContainer axis = AxisContainer::horizontal;
  Ref<Rect> contentObject;
  int inverseValue = 1;  ///< -1 when the strip moves the other way.
  float lerpSpeed = 14;
  float lerpedDist = 25;  ///< Nearer than this, the strip snaps.
  float waitTime = 0.1f;
  float waitDist = 0.1f;  ///< Moving less than this in a frame, the strip rests.
  float minElementSize = 0.5f;
  float calculateCD = 0.01f;
  int LastSelected = 0;

  /// The nearest entry.
  void SetItem();
  void SetItem(Object* entry, bool EventActivation = true);
  /// Counted from 1.
  void SetItem(int itemID, bool EventActivation);
  void WaitingState(bool waiting);
  void CorrectingOn() { correcting_ = true; }
  void CorrectingOFF() { correcting_ = false; }

 private:
  void OnFrame() override;
  void FollowDrags();
  void KeepSpacersInPlace();
  void ScaleEntries() const;
  void AwaitRest();
  void Correct();

  float& Coordinate() const { return contentObject->pos[static_cast<int>(axis)]; }
  float BlockSize() const;
  int NearestEntry() const;

  Ref<Object> firstSpacer_, lastSpacer_;
  Vec2 lastPos_{0};
  float lastCorrectValue_ = std::numeric_limits<float>::max();
  float waitTimer_ = 0;
  float calculateTimer_ = 0;
  bool correcting_ = false;
  bool waitForCorrect_ = false;
  bool eventActivation_ = false;
  bool dragged_ = false;
};

}  // namespace zv
