/*
 * Keeps a screen fitted to its canvas, answers the back key and animates the change between two
 * screens. OnFrame does this in a fixed order: fonts, grids, back key, swipe, then the slider. The
 * swipe calls only set positions and flags, and the following frames move the screens until both
 * flags are cleared. Those flags also hold back the back key.
 */
#include "progression/menu/ui_upgrader.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/ui/pop_ups.hpp"

namespace zv {
namespace {

// Screen positions are in canvas units, not pixels: 1920 pixels at a scale of 1.5 are 1280 units.
float CanvasWidth() {
  return static_cast<float>(app().screenSize.x) / Canvas::ScaleFactor();
}

void Replace(Ref<Rect>& held, Rect* screen) {
  if (held) held->object->SetActive(false);
  held = screen;
}

}  // namespace

void UIUpgrader::OnCreate() {
  // FillGrids overwrites the padding each frame, so the starting one is kept as the base to
  // calculate from.
  for (GridConatiner& grid : ResizeGrids) grid.startpadding = grid.targetGrid->padding;
}

void UIUpgrader::OnFrame() {
  // The frame that looks for the canvas does nothing else.
  if (!canvas_) {
    canvas_ = object->GetInParents<Canvas>();
    return;
  }
  FollowFonts();
  FillGrids();
  if (Input::Pressed(Key::escape) && !MessageManager::BackKeyTaken()) {
    for (const UIUpgrader* other : Followers()) other->EscapeCheck();
    EscapeCheck();
  }
  Swipe();
  if (targslide) targslide->pos.x += static_cast<float>(sliderdir);
}

void UIUpgrader::FollowFonts() const {
  for (const auto& [name, mainTarget, targets, scaling] : FontsFromTargets) {
    // Both sizes are cut to whole numbers: a fitted 41.7 becomes 41, and a scaling of 0.5 then
    // gives 20.
    const float size = std::trunc(mainTarget->FittedSize());
    for (std::size_t i = 0; i < targets.size(); ++i) targets[i]->size = std::trunc(scaling.at(i) * size);
  }
}

void UIUpgrader::FillGrids() const {
  for (const GridConatiner& grid : ResizeGrids) {
    if (!grid.isactive) continue;
    const Vec2 room = grid.cotrlollerTarget->Size();
    grid.Apply(*grid.targetGrid, room);
    grid.targetGrid->padding = grid.Padding(grid.startpadding, room);
  }
}

std::vector<UIUpgrader*> UIUpgrader::Followers() const {
  if (!maincontroller) return {};
  auto others = Scenes::FindAll<UIUpgrader>();
  // Other main controllers are left out, which also keeps EscapeAuto from calling itself without
  // end.
  std::erase_if(others, [](const UIUpgrader* other) { return other->maincontroller; });
  return others;
}

void UIUpgrader::EscapeCheck() const {
  const auto shown = [](const Object* target) { return target && target->ActiveInHierarchy(); };
  // A follower hears the key twice, from the main controller and by itself; one press is one step back.
  if (std::exchange(escapedAt_, app().time.frame) == app().time.frame) return;
  if (swipped() > 0 || std::ranges::any_of(BlockEscapeOBjects, shown)) return;
  // Hidden buttons are passed over. If the first shown button is nobrakable, it is clicked and the
  // search goes on; the first one that is not ends it.
  for (const auto& [name, button, nobrakable] : EscapeEvents) {
    if (!button || !shown(button->object)) continue;
    button->onClick.Invoke();
    if (!nobrakable) return;
  }
}

void UIUpgrader::EscapeAuto() const {
  for (const UIUpgrader* other : Followers()) other->EscapeAuto();
  for (const auto& target : EscapeEvents) target.target_button->onClick.Invoke();
}

// The next screen starts one canvas width to the left and the last one in the middle, and both
// then move right. LastScreen and NextScreen must be set.
void UIUpgrader::SwipeScreens() {
  NextScreen->pos.x = -CanvasWidth();
  LastScreen->pos.x = 0;
  NextScreen->object->SetActive(true);
  LastScreen->object->SetActive(true);
  ShowBackButton(false);
  lastMoving_ = nextMoving_ = true;
}

void UIUpgrader::SwipeFromLast(Rect* screen) {
  // Swiping to the current screen would make it both the last and the next one.
  if (screen == NextScreen) return;
  LastScreen = NextScreen ? NextScreen : DefaultScreen;
  NextScreen = screen;
  SwipeScreens();
}

// After the swap the same movement brings the earlier screen back, so a second call returns to
// where the first began.
void UIUpgrader::SwipeToLast() {
  std::swap(LastScreen, NextScreen);
  SwipeScreens();
}

void UIUpgrader::SetLastScreen(Rect* screen) {
  Replace(LastScreen, screen);
}

void UIUpgrader::SetNextScreen(Rect* screen) {
  Replace(NextScreen, screen);
}

void UIUpgrader::Swipe() {
  if (lastMoving_ && MoveRight(*LastScreen, CanvasWidth())) {
    lastMoving_ = false;
    LastScreen->object->SetActive(false);
  }
  if (nextMoving_ && MoveRight(*NextScreen, 0)) {
    nextMoving_ = false;
    ShowBackButton(true);
    // The action is taken out before it runs, so it runs once and may set a new one for the next
    // swipe.
    if (const auto action = std::exchange(onfinishanim, nullptr)) action();
  }
}

// The step shrinks with the distance left, but minswipe keeps it from fading out. At speed 8 and
// 0.02 seconds a frame, 1000 units left give a step of 160, and 50 left count as 100 and give 16.
// The cap at the goal makes the final comparison exact.
bool UIUpgrader::MoveRight(Rect& screen, float goal) const {
  const float step = DeltaTime() * SwipeSpeed * std::max(goal - screen.pos.x, minswipe);
  screen.pos.x = std::min(screen.pos.x + step, goal);
  return screen.pos.x >= goal;
}

void UIUpgrader::ShowBackButton(bool shown) const {
  for (Object* child : NextScreen->object->Children()) {
    if (child->name == "back") return child->SetActive(shown);
  }
}

// An index outside TogGroups, or fewer graffics than toggles, throws.
void UIUpgrader::ToggleGroupUpdate(int index) const {
  const auto& [name, toggles, graffics] = TogGroups.at(index);
  for (std::size_t i = 0; i < toggles.size(); ++i) graffics.at(i)->SetAlpha(toggles[i]->isOn ? 0 : 1);
}

// Replaces an action that is already waiting, as the upgrader holds just one.
void EveneSender::UpdateEv() {
  upgrader->onfinishanim = Bind(this, [this] { mainevent.Invoke(); });
}

ZV_DESCRIBE(UIUpgrader::FontsFromTarg) {
  ZV_FIELDS(name, mainTarget, targets, scaling);
}

ZV_DESCRIBE(UIUpgrader::GridConatiner, GridFill) {
  ZV_FIELDS(targetGrid);
}

ZV_DESCRIBE(UIUpgrader::ToggleGroupConatiner) {
  ZV_FIELDS(name, toggles, graffics);
}

ZV_DESCRIBE(UIUpgrader::EscapeEventConatiner) {
  ZV_FIELDS(name, target_button, nobrakable);
}

ZV_DESCRIBE(UIUpgrader, Component) {
  ZV_FIELDS(FontsFromTargets, ResizeGrids, TogGroups, EscapeEvents, BlockEscapeOBjects, maincontroller);
  ZV_FIELDS(SwipeSpeed, minswipe, DefaultScreen, LastScreen, NextScreen, targslide, sliderdir);
  ZV_OPERATIONS(EscapeAuto, SwipeScreens, SwipeFromLast, SwipeToLast, SetLastScreen, SetNextScreen);
  ZV_OPERATIONS(ToggleGroupUpdate, SetSliderDir, SliderUp, SliderReset);
}

ZV_DESCRIBE(EveneSender, Component) {
  ZV_FIELDS(upgrader, mainevent);
  ZV_OPERATIONS(UpdateEv);
}

}  // namespace zv
