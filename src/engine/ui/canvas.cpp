/*
 * Lays out the trees of widgets under the live canvases and lists what they show, for drawing
 * among other uses. Both walks start at the canvases that have no canvas above them and go down
 * from parent to child: layout hands each child its parent's area, and collecting hands down an
 * Inherited that the widgets on the way change. The first use of the shared Canvases state hooks
 * layout and drawing into the frame and starts the event system.
 */
#include "engine/ui/canvas.hpp"

#include "engine/core/describe.hpp"
#include "engine/render/draw_list_pass.hpp"
#include "engine/ui/layouts.hpp"
#include "engine/ui/pointer.hpp"

namespace zv {
namespace {

constexpr Vec2 kReferenceSize{1920, 1080};

/// The live canvases, in order of enabling.
struct Canvases {
  Canvases() {
    app().On(Phase::layout, Canvas::LayOutNow);
    AddDrawListOverlay(Canvas::DrawAll);
    EventSystem::Start();
  }

  std::vector<Ref<Canvas>> live;
  bool layingOut = false;
};

// A canvas inside another is left out, since the walk from the outer one reaches it; listing it
// here would place and draw it twice.
std::vector<Rect*> RootRects() {
  std::vector<Rect*> roots;
  for (const Ref<Canvas>& canvas : state<Canvases>().live) {
    const Object* parent = canvas->object->Parent();
    if (!parent || !parent->GetInParents<Canvas>()) roots.push_back(&canvas->GetRect());
  }
  return roots;
}

void PlaceChildren(const Rect& rect) {
  if (rect.object->Children().empty()) return;
  const Area area = rect.LocalArea();
  // The first widget that arranges the children ends the search, so two layouts on one object
  // never compete. Children that don't join the layout still go by their anchors.
  const bool arranged =
      std::ranges::any_of(rect.Widgets(), [&](Widget* widget) { return widget->Arrange(area); });
  for (Object* object : rect.object->Children()) {
    Rect* child = object->ActiveSelf() ? RectIfWidget(object) : nullptr;
    if (!child) continue;
    if (!arranged || !child->JoinsLayout()) child->PlaceByAnchors(area);
    PlaceChildren(*child);
  }
}

void PlaceRoot(Rect& rect) {
  const float scale = Canvas::ScaleFactor();
  const Vec2 screen = app().screenSize;
  // Scaling happens around the pivot, so the unscaled area is shifted to cover the screen
  // afterwards. On a screen 3840 wide at scale 2 with pivot 0.5, it runs from 960 to 2880, and
  // doubling it around 1920 gives 0 to 3840.
  const Vec2 min = (screen - screen / scale) * rect.Pivot();
  if (rect.object->LocalScale() != Vec3(scale)) rect.object->SetLocalScale(Vec3(scale));
  rect.Place({min, min + screen / scale});
  PlaceChildren(rect);
}

Placement LocalPlacement(const Object& object) {
  const Vec3 scale = object.LocalScale();
  const Quat rotation = object.LocalRotation();
  if (rotation == kNoRotation) return {{scale.x, 0}, {0, scale.y}, Vec2(object.LocalPosition())};
  return {Vec2(rotation * kRight) * scale.x, Vec2(rotation * kUp) * scale.y, Vec2(object.LocalPosition())};
}

// `inherited` is a copy, so what a widget changes holds for its own object and those below, not
// for siblings. The object's placement goes in before Affect, because a mask needs it to find its
// place on the screen. Parents are listed before their children and so lie behind them.
void Collect(Rect& rect, Inherited inherited, std::vector<Canvas::Shown>& shown) {
  inherited.toScreen = inherited.toScreen * LocalPlacement(*rect.object);
  for (const Widget* widget : rect.Widgets()) widget->Affect(inherited);
  if (!rect.Widgets().empty()) shown.push_back({&rect, inherited});
  for (const Object* child : rect.object->Children()) {
    if (Rect* childRect = child->ActiveSelf() ? child->Get<Rect>() : nullptr) {
      Collect(*childRect, inherited, shown);
    }
  }
}

}  // namespace

ZV_DESCRIBE(Canvas, Widget) {
  ZV_FIELDS(order);
}

float Canvas::ScaleFactor() {
  const Vec2 ratios = Vec2(glm::max(app().screenSize, 1)) / kReferenceSize;
  return std::min(ratios.x, ratios.y);
}

void Canvas::LayOutNow() {
  bool& layingOut = state<Canvases>().layingOut;
  // A widget that asks for layout while it is being laid out gets no second pass, which would
  // otherwise recurse.
  if (std::exchange(layingOut, true)) return;
  Guarded("Canvas layout", [] {
    for (Rect* root : RootRects()) PlaceRoot(*root);
  });
  layingOut = false;
}

std::vector<Canvas::Shown> Canvas::ShownObjects(bool forDrawing) {
  Inherited start;
  start.pixelsPerUnit = ScaleFactor();
  start.forDrawing = forDrawing;
  std::vector<Shown> shown;
  for (Rect* root : RootRects()) Collect(*root, start, shown);
  const auto byOrder = [](const Shown& entry) { return entry.inherited.order; };
  // The sort must be stable: entries of equal order keep their place in the tree, with children in
  // front of parents.
  if (!std::ranges::is_sorted(shown, {}, byOrder)) std::ranges::stable_sort(shown, {}, byOrder);
  return shown;
}

void Canvas::DrawAll(DrawList& list) {
  for (const auto& [rect, inherited] : ShownObjects(true)) {
    if (inherited.alpha <= 0 || inherited.clip.Empty() || inherited.toScreen.Determinant() == 0) continue;
    list.pen = {inherited.toScreen, inherited.clip, inherited.alpha, inherited.pixelsPerUnit, {}};
    const Area area = rect->LocalArea();
    for (Widget* widget : rect->Widgets()) widget->Draw(list, area);
  }
}

void Canvas::Affect(Inherited& inherited) const {
  // The order replaces the outer canvas's and isn't added to it. The clip starts again from the
  // whole screen, while the alpha of outer groups stays.
  inherited.order = order;
  inherited.clip = {Vec2(0), Vec2(app().screenSize)};
}

void Canvas::OnEnable() {
  Widget::OnEnable();
  state<Canvases>().live.emplace_back(this);
}

void Canvas::OnDisable() {
  Widget::OnDisable();
  // Also sweeps out references whose canvas is gone.
  std::erase_if(state<Canvases>().live, [this](const Canvas* canvas) { return !canvas || canvas == this; });
}

ZV_DESCRIBE(CanvasGroup, Widget) {
  ZV_FIELDS(alpha, interactable, blocksInput);
}

void CanvasGroup::Affect(Inherited& inherited) const {
  // Groups multiply: 0.5 inside 0.5 shows at 0.25. An inner group can't take hits again once an
  // outer one lets them through. `interactable` isn't passed down here; controls look for it
  // themselves.
  inherited.alpha *= Clamp01(alpha);
  inherited.takesHits &= blocksInput;
}

ZV_DESCRIBE(Mask, Widget) {
  ZV_FIELDS(fitContent);
}

float Mask::ContentLength(int axis, float width) const {
  const Rect* content = fitContent && object->ChildCount() > 0 ? RectIfWidget(object->Child(0)) : nullptr;
  if (!content) return 0;
  return axis == 0 ? content->WantedWidth() : content->WantedHeight(width);
}

void Mask::Affect(Inherited& inherited) const {
  // The clip only ever narrows, so a mask inside another shows what both let through.
  inherited.clip = inherited.clip.Within(inherited.toScreen.Around(GetRect().LocalArea()));
}

}  // namespace zv
