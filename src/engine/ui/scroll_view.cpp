#include "engine/ui/scroll_view.hpp"

#include "engine/core/describe.hpp"
#include "engine/ui/canvas.hpp"

namespace zv {
namespace {

constexpr float kSpeedKeptEachSecond = 0.1f;
constexpr float kStopSpeed = 8;
constexpr float kSpringRate = 14;
constexpr float kBrakeRate = 30;  ///< Beyond the ends.
constexpr float kSpeedFollowRate = 20;
constexpr float kStretch = 0.55f;
constexpr float kWheelStep = 160;
constexpr float kWheelRate = 22;
constexpr float kSnapDistance = 0.3f;
constexpr float kShortestThumb = 0.08f;

/// How far content follows a finger that pulls it this far past its end.
float Stretched(float pull, float window) {
  return std::copysign((1 - 1 / (std::abs(pull) * kStretch / window + 1)) * window, pull);
}

/// The share of a distance that is covered in this time at this rate.
float Eased(float rate, float seconds) {
  return 1 - std::exp(-rate * seconds);
}

}  // namespace

ZV_ENUM(ScrollView::Ends, elastic, clamped, open);

ZV_DESCRIBE(ScrollView, Widget) {
  ZV_FIELDS(content, horizontal, vertical, ends, inertia, thumb, onValueChanged);
  ZV_OPERATIONS(SetHorizontalPosition, SetVerticalPosition, ScrollToTop, ScrollToBottom, ScrollTo,
                StopMovement);
}

Rect& ScrollView::Window() const {
  return *Rect::Of(content->object->Parent());
}

Area ScrollView::Range() const {
  const Area window = Window().LocalArea();
  const Area rest = content->RestArea();
  // Content smaller than the window rests where its pivot says.
  const Vec2 spare = glm::max(window.Size() - rest.Size(), 0.0f);
  const Area padded{rest.min - spare * content->Pivot(), rest.max + spare * (1.0f - content->Pivot())};
  const Vec2 least = window.max - padded.max;
  return {least, glm::max(least, window.min - padded.min)};
}

Vec2 ScrollView::NormalizedPosition() const {
  Vec2 position(0, 1);
  if (!content) return position;
  const Area range = Range();
  for (int axis = 0; axis < 2; ++axis) {
    const float beyondLeast = content->pos[axis] - range.min[axis];
    if (range.Size()[axis] > kSnapDistance) {
      position[axis] = 1 - beyondLeast / range.Size()[axis];
    } else if (const float window = Window().Size()[axis]; window > 0) {
      // Nothing to scroll: an overdraw still shows, measured against the window.
      if (std::abs(beyondLeast) > kSnapDistance) position[axis] = (beyondLeast < 0) - beyondLeast / window;
    }
  }
  return position;
}

void ScrollView::SetPosition(int axis, float position) {
  if (!content || !Moves(axis)) return;
  Canvas::LayOutNow();
  content->pos[axis] = pulledTo_[axis] = Range().At(Vec2(1 - position))[axis];
  velocity[axis] = wheelLeft_[axis] = 0;
}

void ScrollView::ScrollTo(Rect* target) {
  if (!content || !target) return;
  Canvas::LayOutNow();
  const Rect& window = Window();
  const Area view = window.LocalArea();
  const Area onScreen = target->ScreenArea();
  const Vec2 toShowMin = view.min - window.FromScreen(onScreen.min);
  const Vec2 toShowMax = view.max - window.FromScreen(onScreen.max);
  const Area range = Range();
  const Vec2 wanted =
      glm::clamp(content->pos + glm::min(glm::max(toShowMin, 0.0f), toShowMax), range.min, range.max);
  for (int axis = 0; axis < 2; ++axis) {
    if (Moves(axis)) content->pos[axis] = wanted[axis];
  }
  StopMovement();
  Canvas::LayOutNow();
}

void ScrollView::MoveThumb(Vec2 by) {
  if (!content || !thumb) return;
  const int axis = MainAxis();
  const float travel = Rect::Of(thumb->object->Parent())->Size()[axis] - thumb->Size()[axis];
  if (travel > 0) SetPosition(axis, Clamp01(NormalizedPosition()[axis] + by[axis] / travel));
}

bool ScrollView::WantsDrag(Vec2 direction) const {
  return content && Moves(std::abs(direction.x) > std::abs(direction.y) ? 0 : 1);
}

void ScrollView::OnBeginDrag(const Pointer&) {
  if (!content) return;
  dragging_ = true;
  pulledTo_ = content->pos;
  StopMovement();
}

void ScrollView::OnDrag(const Pointer& pointer) {
  if (!dragging_ || !content) return;
  const Rect& window = Window();
  const Area range = Range();
  pulledTo_ += window.FromScreen(pointer.delta) - window.FromScreen(Vec2(0));
  const Vec2 inside = ends == Ends::open ? pulledTo_ : glm::clamp(pulledTo_, range.min, range.max);
  if (ends == Ends::clamped) pulledTo_ = inside;
  for (int axis = 0; axis < 2; ++axis) {
    if (!Moves(axis)) continue;
    const float pull = pulledTo_[axis] - inside[axis];
    content->pos[axis] = inside[axis] + Stretched(pull, std::max(window.Size()[axis], 1.0f));
  }
}

bool ScrollView::OnWheel(float notches) {
  const int axis = MainAxis();
  if (!content || Range().Size()[axis] <= kSnapDistance) return false;
  velocity = Vec2(0);
  wheelLeft_[axis] += (axis == 0 ? notches : -notches) * kWheelStep;
  return true;
}

void ScrollView::Glide(int axis, float seconds) {
  const Area range = Range();
  const auto inside = [&](float at) {
    return ends == Ends::open ? at : std::clamp(at, range.min[axis], range.max[axis]);
  };
  float& at = content->pos[axis];
  float& speed = velocity[axis];
  if (float& left = wheelLeft_[axis]; left != 0) {
    left = inside(at + left) - at;
    const float step = std::abs(left) < kSnapDistance ? left : left * Eased(kWheelRate, seconds);
    at += step;
    left -= step;
  }
  speed *= std::pow(kSpeedKeptEachSecond, seconds);
  if (!inertia || std::abs(speed) < kStopSpeed) speed = 0;
  at += speed * seconds;

  const float beyond = at - inside(at);
  if (beyond == 0) return;
  const bool snaps = ends == Ends::clamped || std::abs(beyond) < kSnapDistance;
  at = snaps ? inside(at) : at - beyond * Eased(kSpringRate, seconds);
  speed *= snaps ? 0 : 1 - Eased(kBrakeRate, seconds);
}

void ScrollView::PlaceThumb() {
  const int axis = MainAxis();
  const float shown = Window().Size()[axis];
  const float hidden = Range().Size()[axis];
  thumb->object->SetActive(hidden > 1);
  if (hidden <= 1) return;
  const float share = std::max(shown / (shown + hidden), kShortestThumb);
  Area span{Vec2(0), Vec2(1)};
  span.min[axis] = Clamp01(NormalizedPosition()[axis]) * (1 - share);
  span.max[axis] = span.min[axis] + share;
  thumb->SetAnchors(span.min, span.max);
}

void ScrollView::OnLateFrame() {
  if (!content) return;
  const float seconds = app().time.unscaledDelta;
  if (dragging_ && seconds > 0) {
    velocity = Lerp(velocity, (content->pos - lastPos_) / seconds, Eased(kSpeedFollowRate, seconds));
  }
  for (int axis = 0; axis < 2 && !dragging_; ++axis) {
    if (Moves(axis)) Glide(axis, seconds);
  }
  if (thumb) PlaceThumb();
  if (std::exchange(lastPos_, content->pos) != content->pos) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::OnDisable() {
  Widget::OnDisable();
  dragging_ = false;
  StopMovement();
}

ZV_DESCRIBE(ScrollThumb, Widget) {}

void ScrollThumb::OnDrag(const Pointer& pointer) {
  if (auto* view = object->GetInParents<ScrollView>()) view->MoveThumb(pointer.delta / Canvas::ScaleFactor());
}

}  // namespace zv
