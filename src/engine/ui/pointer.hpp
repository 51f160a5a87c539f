#pragma once

#include "engine/ui/widget.hpp"

namespace zv {

/// A finger or the mouse, in screen pixels.
struct Pointer {
  int finger = 0;
  Vec2 position{0};
  Vec2 pressPosition{0};
  Vec2 delta{0};  ///< Since the last event.
};

/// Hears presses on its object and on whatever in it has no handler of its own.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool WantsPresses() const { return true; }
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown(const Pointer&) {}
  /// Also when the press turns into a drag of something else, or is cancelled.
  virtual void OnPointerUp(const Pointer&) {}
  /// After OnPointerUp, when the finger is lifted over the same object.
  virtual void OnClick(const Pointer&) {}
};

/// Hears drags that start in its object, and the mouse wheel over it.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// A drag in a direction that it doesn't want goes to a handler further out, if one wants it.
  virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
  virtual void OnBeginDrag(const Pointer&) {}
  virtual void OnDrag(const Pointer&) {}
  virtual void OnEndDrag(const Pointer&) {}
  /// `notches` is positive away from the player. False passes it outwards.
  virtual bool OnWheel(float /*notches*/) { return false; }
};

/// Decides whether a point counts as a hit on its object and everything in it.
class HitFilter {
 public:
  virtual ~HitFilter() = default;
  virtual bool AcceptsHit(Vec2 screenPoint) const = 0;
};

/// Pointer events for scenes to wire. It takes only the kinds of input that something is wired to.
class PointerEvents final : public Widget, public PointerHandler, public DragHandler {
 public:
  Event<> onEnter, onExit, onDown, onUp, onClick, onBeginDrag;
  Event<Vec2> onDrag;     ///< The move since the last one, in screen pixels.
  Event<Vec2> onEndDrag;  ///< The whole way from the press.

  bool TakesHits() const override { return true; }
  bool WantsPresses() const override;
  bool WantsDrag(Vec2 direction) const override;
  void OnPointerEnter() override { onEnter.Invoke(); }
  void OnPointerExit() override { onExit.Invoke(); }
  void OnPointerDown(const Pointer&) override { onDown.Invoke(); }
  void OnPointerUp(const Pointer&) override { onUp.Invoke(); }
  void OnClick(const Pointer&) override { onClick.Invoke(); }
  void OnBeginDrag(const Pointer&) override { onBeginDrag.Invoke(); }
  void OnDrag(const Pointer& pointer) override { onDrag.Invoke(pointer.delta); }
  void OnEndDrag(const Pointer& pointer) override {
    onEndDrag.Invoke(pointer.position - pointer.pressPosition);
  }
};

/// Hands touches and the mouse to the widgets under them. It runs by itself once there is a canvas.
class EventSystem {
 public:
  static bool Enabled();
  /// Switching it off ends every press and drag, without a click.
  static void SetEnabled(bool enabled);
  /// The frontmost object that takes a finger at this screen point, or null.
  static Object* HitTest(Vec2 screenPoint);
  /// The nearest object at or above `hit` that handles presses, or null.
  static Object* PressTarget(Object* hit);
  /// With the object hit, or null, before any handler hears of the press.
  static Signal<Object*>& Pressed();
  static void Start();
};

}  // namespace zv
