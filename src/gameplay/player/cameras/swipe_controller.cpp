/*
 * Follows each finger from its touch to its lift and offers its moves to the input zones, the last
 * listed first. A zone that takes a finger adds its blocking rectangles to a list shared by all
 * controllers, and removes them when it is released, cleared or taken over by another finger. What
 * a move leads to is left to the zone's events. Once no touches are left, every zone is cleared
 * and onTouchesClean fires.
 */
#include "gameplay/player/cameras/swipe_controller.hpp"

#include <ranges>

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"

namespace zv {
namespace {

/// Zones listed last lie on top, so they hear a touch first.
template <class List>
struct Reversed {
  explicit Reversed(List& list) : list(list) {}
  auto begin() const { return list.rbegin(); }
  auto end() const { return list.rend(); }
  List& list;
};

using InputZone = CameraSwipeController::InputZone;

constexpr float kReferenceWidth = 1920;

/// Shared by all zones. A rectangle is listed once for each zone that blocks it.
struct Blocks {
  std::vector<Ref<Rect>> blockedZones;
};

auto FindBlocked(const Rect* rect) {
  return std::ranges::find(state<Blocks>().blockedZones, rect, &Ref<Rect>::Get);
}

}  // namespace

ZV_DESCRIBE(JoystickInput, Component) {
  ZV_FIELDS(autoClean, sensivity);
  ZV_OPERATIONS(SetTempX, SetTempY, SetTemp, Clean, AutoClean, SetAutoClean);
}
ZV_ENUM(CameraSwipeController::InputZone::Shape, Box, Circle);
ZV_DESCRIBE(CameraSwipeController::InputZone) {
  ZV_FIELDS(id, enabled, zone, GraphicType, onDown, onUp, dragFilter, onDrag, holdMagnitude, onHoldAfterDrag,
            blockingZones);
}
ZV_DESCRIBE(CameraSwipeController, JoystickInput) {
  ZV_FIELDS(ParentCanvas, dragMagnitude, inputZones, onTouchesClean);
  ZV_OPERATIONS(SetZoneEnabled);
}

void JoystickInput::AutoClean() {
  if (autoClean) Clean();
}

bool InputZone::Contains(Vec2 point) const {
  if (!enabled || !zone || !zone->object->ActiveInHierarchy()) return false;
  if (FindBlocked(zone) != state<Blocks>().blockedZones.end()) return false;
  // Asked anew each time, since a window can change its size.
  if (GraphicType == Shape::Box) return zone->ScreenArea().Contains(point);
  // The radius is the zone's width, scaled from a screen 1920 wide: a width of 200 on a screen of
  // 960 reaches 100 pixels.
  const float reach = zone->Width() * static_cast<float>(app().screenSize.x) / kReferenceWidth;
  return glm::distance(Vec2(zone->object->Position()), point) <= reach;
}

void InputZone::Down(Vec2 point, int finger) {
  if (!Contains(point)) return;
  Unblock();  // A second finger takes the zone over from the first.
  lastTourch = finger;
  pressedDown = true;
  // This takes effect at once, so a zone later in the same pass of AddTouch doesn't get the finger
  // if its rectangle is among these.
  std::ranges::copy(blockingZones, std::back_inserter(state<Blocks>().blockedZones));
  onDown.Invoke(point);
}

void InputZone::Drag(Vec2 delta, int finger) const {
  if (!pressedDown || finger != lastTourch) return;
  // With holdMagnitude at its default of 0 nothing counts as holding, not even a finger at rest,
  // since no length is below 0.
  if (glm::length(delta) < holdMagnitude) return onHoldAfterDrag.Invoke();
  onDrag.Invoke(dragFilter.FilterData(delta));
}

void InputZone::Up(Vec2 point, int finger) {
  if (!pressedDown || finger != lastTourch) return;
  Unblock();
  onUp.Invoke(point);
}

void InputZone::Clear() {
  Unblock();
  lastTourch = -1;
  // onUp fires even for a zone that wasn't pressed, so its handlers have to bear a release without
  // a press.
  onUp.Invoke(Vec2(0));
}

void InputZone::Unblock() {
  // Only a pressed zone has entries in the list. Without this check, a second call could remove
  // entries that belong to another zone.
  if (!std::exchange(pressedDown, false)) return;
  auto& blocked = state<Blocks>().blockedZones;
  for (const Ref<Rect>& rect : blockingZones) {
    // One entry goes for each rectangle, so a rectangle that another pressed zone blocks as well
    // stays blocked.
    if (const auto found = FindBlocked(rect); found != blocked.end()) blocked.erase(found);
  }
}

void CameraSwipeController::SetZoneEnabled(std::string_view text) {
  const std::vector<std::string> words = Split(text, '/');
  const auto enabled = words.size() > 1 ? ParseBool(words[1]) : std::nullopt;
  if (!enabled)
    return Log::Error("A zone is switched by \"id/true\" or \"id/false\", not by " + std::string(text));
  const auto zone = std::ranges::find(inputZones, words[0], &InputZone::id);
  if (zone != inputZones.end()) zone->enabled = *enabled;
}

void CameraSwipeController::OnFrame() {
  for (const Touch& touch : Input::Touches()) {
    isDirty_ = true;
    if (touch.phase == TouchPhase::began) {
      AddTouch(touch);
    } else if (touch.Lifted()) {
      DropTouch(touch);
    } else {
      CalculateTouch(touch);
    }
  }
  // The flag lets the clearing run once after the last finger is gone, not in every idle frame.
  if (Input::Touches().empty() && std::exchange(isDirty_, false)) ClearTouches();
}

void CameraSwipeController::OnFocus(bool focused) {
  if (!focused) return;
  for (InputZone& zone : inputZones) zone.Clear();
}

void CameraSwipeController::AddTouch(const Touch& touch) {
  // A finger that is already followed isn't handed to the zones a second time.
  if (!touches_.emplace(touch.finger, TouchInfo{touch.position, touch.position}).second) return;
  for (InputZone& zone : Reversed(inputZones)) zone.Down(touch.position, touch.finger);
}

void CameraSwipeController::CalculateTouch(const Touch& touch) {
  const auto found = touches_.find(touch.finger);
  if (found == touches_.end()) return;
  TouchInfo& info = found->second;
  // The exchange returns the last point while storing the new one, so delta is the move since the
  // last call and startDelta the whole way from the start.
  info.delta = touch.position - std::exchange(info.tempPoint, touch.position);
  info.startDelta = touch.position - info.startInputPoint;
  // Once set, this holds until the finger is dropped, even if it returns to its start. With a
  // dragMagnitude of (10, 10), a move of (10, 0) is enough.
  info.isDragging |= glm::any(glm::greaterThanEqual(glm::abs(info.startDelta), dragMagnitude));
  if (!info.isDragging) return;
  const Vec2 delta = info.delta;
  for (const InputZone& zone : Reversed(inputZones)) zone.Drag(delta, touch.finger);
}

void CameraSwipeController::DropTouch(const Touch& touch) {
  for (InputZone& zone : Reversed(inputZones)) zone.Up(touch.position, touch.finger);
  touches_.erase(touch.finger);
}

// This also runs when the component is disabled. A zone still pressed at that moment would
// otherwise leave its rectangles in the shared list, blocked for other controllers too.
void CameraSwipeController::ClearTouches() {
  touches_.clear();
  for (InputZone& zone : Reversed(inputZones)) zone.Clear();
  onTouchesClean.Invoke();
}

}  // namespace zv
