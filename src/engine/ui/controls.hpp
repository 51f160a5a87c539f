#pragma once

#include "engine/ui/pointer.hpp"
#include "engine/ui/text.hpp"

namespace zv {

/// Base of what a player operates. It lights up under the mouse, dips when pressed and fades when off.
class Control : public Widget, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Image> face;  ///< What lights up; by default the image of its own object.
  float pressScale = 0.96f;
  float disabledAlpha = 0.4f;
  std::string sound = "click";  ///< What whoever listens to Operated should play; empty for nothing.

  /// Any control was clicked; raised before the control acts.
  static Signal<const Control&>& Operated();

  /// Live, interactable, and in no group that says otherwise.
  bool IsInteractable() const;
  void SetInteractable(bool on) { interactable = on; }
  bool IsPressed() const { return presses_ > 0; }

  bool TakesHits() const override { return true; }
  void Affect(Inherited& inherited) const override;
  void OnPointerEnter() override { hovered_ = true; }
  void OnPointerExit() override { hovered_ = false; }
  void OnPointerDown(const Pointer&) override { ++presses_; }
  void OnPointerUp(const Pointer&) override { presses_ = std::max(0, presses_ - 1); }
  void OnClick(const Pointer&) override;

 protected:
  /// A click that counts.
  virtual void Operate() {}
  /// Brings the parts that it drives in line with its fields; runs in every late frame.
  virtual void Refresh() {}
  void OnLateFrame() final;
  void OnDisable() override;

 private:
  int presses_ = 0;
  bool hovered_ = false;
  float lit_ = 0;
  float dip_ = 0;
};

/// Raises an event when it is clicked.
class Button : public Control {
 public:
  Event<> onClick;

  /// Raises the event as a finger would: not while it is off or hidden.
  void Click();

 protected:
  void Operate() override { onClick.Invoke(); }
};

/// Of the toggles in this group, at most one is on.
class ToggleGroup final : public Component {
 public:
  bool allowNone = false;  ///< A click may switch off the one that is on.

 private:
  friend class Toggle;
  Ref<class Toggle> current_;
};

/// A switch. Writing `isOn` changes it silently; SetOn tells the listeners and the group.
class Toggle : public Control {
 public:
  bool isOn = false;
  Ref<Object> whenOn;  ///< Active only while it is on.
  Ref<Object> whenOff;
  Ref<ToggleGroup> group;  ///< By default that of its parent, if there is one.
  Event<bool> onValueChanged;

  void SetOn(bool on);

 protected:
  void Operate() override;
  void Refresh() override;

 private:
  /// Switches off the group's other toggle.
  void TakeOverGroup();
};

/// Picks a number by dragging along a track. Writing `value` changes it silently; SetValue tells.
class Slider : public Control, public DragHandler {
 public:
  Slider() { pressScale = 1; }

  float min = 0;
  float max = 1;
  float value = 0;
  float step = 0;    ///< Above 0, values are this far apart.
  Ref<Rect> fill;    ///< Spans its parent, the track, up to the value.
  Ref<Rect> handle;  ///< Is anchored at the value.
  Ref<Text> valueText;
  std::string format = "{0:0.##}";
  Event<float> onValueChanged;

  void SetValue(float wanted);
  /// The value from 0 to 1.
  float Fraction() const;

  bool WantsDrag(Vec2 direction) const override;
  void OnDrag(const Pointer& pointer) override { MoveTo(pointer.position); }
  void OnClick(const Pointer& pointer) override;

 protected:
  void Refresh() override;

 private:
  void MoveTo(Vec2 screenPoint);

  std::optional<float> written_;
};

}  // namespace zv
