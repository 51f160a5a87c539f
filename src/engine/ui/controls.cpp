/*
 * Turns pointer events into clicks that count, and animates the light and dip of what is pressed.
 * Every late frame calls Refresh, which brings the driven parts in line with the fields, so a
 * field written directly shows up without an event. The setters of Toggle and Slider store the
 * value, refresh and then tell the listeners, and they stop early when nothing changed, which also
 * ends the calls between toggles of a group.
 */
#include "engine/ui/controls.hpp"

#include "engine/core/describe.hpp"
#include "engine/ui/canvas.hpp"

namespace zv {
namespace {

constexpr float kHoverLight = 0.09f;
constexpr float kPressLight = 0.16f;
constexpr float kLightSpeed = 1.2f;  ///< A second.
// The dip runs from 0 to 1, so it is complete after about 0.07 seconds.
constexpr float kDipSpeed = 14;

}  // namespace

ZV_DESCRIBE(Control, Widget) {
  ZV_FIELDS(interactable, face, pressScale, disabledAlpha, sound);
  ZV_OPERATIONS(SetInteractable);
}

Signal<const Control&>& Control::Operated() {
  return state<Signal<const Control&>>();
}

bool Control::IsInteractable() const {
  if (!interactable || !IsLive()) return false;
  // The walk begins at the control's own object, so a group beside it counts too. One group that
  // is off is enough, whatever the groups further in say.
  for (const Object* at = object; at; at = at->Parent()) {
    const auto* group = at->Get<CanvasGroup>();
    if (group && group->Enabled() && !group->interactable) return false;
  }
  return true;
}

void Control::Affect(Inherited& inherited) const {
  if (!interactable) inherited.alpha *= disabledAlpha;
  // The dip exists only in the drawing; elsewhere the control keeps its full size, so a finger at
  // its edge doesn't fall off as it shrinks.
  if (dip_ == 0 || !inherited.forDrawing) return;
  const float scale = Lerp(1, pressScale, dip_);
  const Vec2 center = GetRect().LocalArea().Center();
  // The offset keeps the centre in place: with the centre at 100 and scale 0.96 it is 4, and 100 *
  // 0.96 + 4 is 100 again.
  inherited.toScreen = inherited.toScreen * Placement{{scale, 0}, {0, scale}, center * (1 - scale)};
}

void Control::OnClick(const Pointer&) {
  if (!IsInteractable()) return;
  Operated().Emit(*this);
  Operate();
}

void Control::OnLateFrame() {
  Refresh();
  // An idle control ends here. The frame in which the light reached 0 has already passed that 0 to
  // the face.
  if (!hovered_ && !IsPressed() && lit_ == 0 && dip_ == 0) return;
  const bool reacts = IsInteractable();
  const float seconds = app().time.unscaledDelta;
  const float light = IsPressed() ? kPressLight : hovered_ ? kHoverLight : 0;
  lit_ = MoveTowards(lit_, reacts ? light : 0, kLightSpeed * seconds);
  dip_ = MoveTowards(dip_, reacts && IsPressed() ? 1.0f : 0.0f, kDipSpeed * seconds);
  if (!face) face = object->Get<Image>();
  if (face) face->highlight = lit_;
}

void Control::OnDisable() {
  Widget::OnDisable();
  presses_ = 0;
  hovered_ = false;
  lit_ = dip_ = 0;
  // No late frame will fade the light of a disabled control, so it is cleared here.
  if (face) face->highlight = 0;
}

ZV_DESCRIBE(Button, Control) {
  ZV_FIELDS(onClick);
  ZV_OPERATIONS(Click);
}

void Button::Click() {
  OnClick({});
}

ZV_DESCRIBE(ToggleGroup, Component) {
  ZV_FIELDS(allowNone);
}

ZV_DESCRIBE(Toggle, Control) {
  ZV_FIELDS(isOn, whenOn, whenOff, group, onValueChanged);
  ZV_OPERATIONS(SetOn);
}

void Toggle::SetOn(bool on) {
  if (std::exchange(isOn, on) == on) return;
  // Refresh comes first, so in a group the listeners of the other toggle hear that it went off
  // before this one's hear that it is on.
  Refresh();
  onValueChanged.Invoke(on);
}

void Toggle::Operate() {
  if (!isOn || !group || group->allowNone) SetOn(!isOn);
}

void Toggle::TakeOverGroup() {
  // The group gets its new toggle before the old one is switched off, so listeners that run in
  // between find it already in place.
  const Ref<Toggle> other = std::exchange(group->current_, this);
  if (other && other != this) other->SetOn(false);
}

void Toggle::Refresh() {
  if (!group && object->Parent()) group = object->Parent()->Get<ToggleGroup>();
  if (isOn && group) TakeOverGroup();
  if (whenOn) whenOn->SetActive(isOn);
  if (whenOff) whenOff->SetActive(!isOn);
}

ZV_DESCRIBE(Slider, Control) {
  ZV_FIELDS(min, max, value, step, fill, handle, valueText, format, onValueChanged);
  ZV_OPERATIONS(SetValue);
}

void Slider::SetValue(float wanted) {
  if (step > 0) wanted = min + std::round((wanted - min) / step) * step;
  // Clamping follows rounding, so the end can be reached off the step: from 0 to 10 in steps of 4,
  // a wanted 10 rounds to 12 and becomes 10.
  wanted = std::max(min, std::min(wanted, max));
  if (std::exchange(value, wanted) == wanted) return;
  Refresh();
  onValueChanged.Invoke(value);
}

float Slider::Fraction() const {
  return max > min ? Clamp01((value - min) / (max - min)) : 0;
}

bool Slider::WantsDrag(Vec2 direction) const {
  return std::abs(direction.x) >= std::abs(direction.y);
}

// A press alone moves nothing: it may yet turn into a scroll of the list that the slider is in.
void Slider::OnClick(const Pointer& pointer) {
  Control::OnClick(pointer);
  MoveTo(pointer.position);
}

void Slider::MoveTo(Vec2 screenPoint) {
  if (!IsInteractable()) return;
  const Rect* part = handle ? handle : fill;
  // Measured on the parent, because the handle and fill themselves move with the value. On a track
  // 200 wide from 0 to 10, a point 50 from the left gives 2.5; points beyond the ends are clamped
  // by SetValue.
  const Rect& track = part ? *Rect::Of(part->object->Parent()) : GetRect();
  const Area area = track.LocalArea();
  if (area.Size().x > 0)
    SetValue(Lerp(min, max, (track.FromScreen(screenPoint).x - area.min.x) / area.Size().x));
}

void Slider::Refresh() {
  const float at = Fraction();
  if (fill) fill->SetAnchors({0, 0}, {at, 1});
  if (handle) handle->SetAnchors({at, 0.5f}, {at, 0.5f});
  // `written_` starts empty, so the first value is always written; after that the text is
  // formatted only when the value differs.
  if (valueText && std::exchange(written_, value) != value)
    valueText->text = FormatComposite(format, {value});
}

}  // namespace zv
