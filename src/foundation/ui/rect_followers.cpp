/*
 * Keeps interface parts in step with rectangles, children or the screen by polling, as nothing
 * here is notified of a change. The listener compares its rectangle with the values it last
 * reported, while the other two components recompute their result at a chosen moment, in each
 * frame or on call.
 */
#include "foundation/ui/rect_followers.hpp"

#include "engine/core/describe.hpp"
#include "engine/ui/layouts.hpp"

namespace zv {
namespace {

constexpr float kSmallestChange = 1e-5f;

void ReportChange(Vec3 now, Vec3& seen, const Event<Vec2>& event) {
  // `seen` is the value last reported, not that of the last frame, so a slow drift is still
  // reported once it adds up.
  if (glm::distance(now, seen) < kSmallestChange) return;
  seen = now;
  event.Invoke(now);
}

}  // namespace

void RectChangesListener::OnFrame() {
  const Rect& rect = *Rect::Of(object);
  // The stored values start at zero, so the first frame reports whatever differs from zero.
  ReportChange(Vec3(rect.Pivot(), 0), pivot_, onPivotChange);
  ReportChange(Vec3(rect.AnchorMin(), 0), anchorMin_, onAnchorMinChange);
  ReportChange(Vec3(rect.AnchorMax(), 0), anchorMax_, onAnchorMaxChange);
  ReportChange(object->LocalScale(), scale_, onScaleChange);
  ReportChange(object->Euler(), rotation_, onRotationChange);
}

void SizeFilterPro::Generate() const {
  Rect& rect = *Rect::Of(object);
  rect.pos = anotherObject->pos;
  rect.size = anotherObject->size;
}

void SizeFilterPro::GenerateAt(UpdateType moment) const {
  // Each lifecycle method passes its own moment, so only the chosen one copies. Called matches
  // none of them and leaves the copying to Generate.
  if (moment == updateType) Generate();
}

void AspectRatioController::OnFrame() {
  if (forceUpdate) UpdateController();
}

float AspectRatioController::Ratio() const {
  // Here the axis plays no part: 1920 by 1080 gives about 1.78. The cast prevents an integer
  // division.
  if (controllType == ControllType::FronScreenRatio)
    return static_cast<float>(app().screenSize.x) / app().screenSize.y;
  const auto count = static_cast<float>(std::ranges::count_if(object->Children(), [&](const Object* child) {
    return controllType == ControllType::FromChildCount || child->ActiveSelf();
  }));
  // Avoids a ratio of 0, or a division by zero for Vertical.
  if (count == 0) return 1;
  // Four children give 4 along Horizontall and 0.25 along Vertical.
  return axis == Axis::Vertical ? 1 / count : count;
}

void AspectRatioController::UpdateController() const {
  Ref<AspectFitter>(object->Get<AspectFitter>())->ratio = Ratio();
}

ZV_DESCRIBE(RectChangesListener, Component) {
  ZV_FIELDS(onPivotChange, onAnchorMinChange, onAnchorMaxChange, onScaleChange, onRotationChange);
}

ZV_ENUM(SizeFilterPro::UpdateType, AtCreation, AtFirstRun, Loop, Called);
ZV_ENUM(SizeFilterPro::Type, FromAnotherObject);
ZV_DESCRIBE(SizeFilterPro, Component) {
  ZV_FIELDS(anotherObject, updateType, type);
  ZV_OPERATIONS(Generate);
}

ZV_ENUM(AspectRatioController::ControllType, FromChildCount, FromActiveChildCount, FronScreenRatio);
ZV_ENUM(AspectRatioController::Axis, Horizontall, Vertical);
ZV_DESCRIBE(AspectRatioController, Component) {
  ZV_FIELDS(controllType, axis, forceUpdate);
  ZV_OPERATIONS(UpdateController);
}

}  // namespace zv
