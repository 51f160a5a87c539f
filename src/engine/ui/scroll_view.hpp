#pragma once

#include "engine/ui/pointer.hpp"

namespace zv {

/// Moves its content by drags and the wheel, with inertia and elastic ends.
/// The content's parent is the window onto it, and usually has a Mask.
class ScrollView : public Widget, public DragHandler {
 public:
  /// What happens at the ends of the content.
  enum class Ends { elastic, clamped, open };

  Ref<Rect> content;
  bool horizontal = false;
  bool vertical = true;
  Ends ends = Ends::elastic;
  bool inertia = true;
  Ref<Rect> thumb;             ///< Shows within its parent which stretch is in view; hidden when all is.
  Event<Vec2> onValueChanged;  ///< With the normalized position.
  Vec2 velocity{0};            ///< In canvas units a second.

  /// x from 0 at the left to 1; y from 0 at the bottom to 1 at the top; beyond that when overdrawn.
  Vec2 NormalizedPosition() const;
  /// These lay the canvas out first, so they hold for entries that were just added.
  void SetHorizontalPosition(float position) { SetPosition(0, position); }
  void SetVerticalPosition(float position) { SetPosition(1, position); }
  void ScrollToTop() { SetVerticalPosition(1); }
  void ScrollToBottom() { SetVerticalPosition(0); }
  /// Scrolls no further than it takes to show something in the content.
  void ScrollTo(Rect* target);
  void StopMovement() { velocity = wheelLeft_ = Vec2(0); }
  bool IsDragging() const { return dragging_; }
  /// Scrolls as far as a move of the thumb by this many canvas units stands for.
  void MoveThumb(Vec2 by);

  bool TakesHits() const override { return true; }
  bool WantsDrag(Vec2 direction) const override;
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer&) override { dragging_ = false; }
  bool OnWheel(float notches) override;

 protected:
  void OnLateFrame() override;
  void OnDisable() override;

 private:
  bool Moves(int axis) const { return axis == 0 ? horizontal : vertical; }
  int MainAxis() const { return vertical ? 1 : 0; }
  Rect& Window() const;
  /// The least and greatest `pos` of the content that leave no gap.
  Area Range() const;
  void SetPosition(int axis, float position);
  void Glide(int axis, float seconds);
  void PlaceThumb();

  bool dragging_ = false;
  Vec2 pulledTo_{0};  ///< Where the finger would have the content, were there no ends.
  Vec2 lastPos_{0};
  Vec2 wheelLeft_{0};
};

/// Lets the player drag the thumb of the scroll view that it is in.
class ScrollThumb final : public Widget, public DragHandler {
 public:
  bool TakesHits() const override { return true; }
  void OnDrag(const Pointer& pointer) override;
};

}  // namespace zv
