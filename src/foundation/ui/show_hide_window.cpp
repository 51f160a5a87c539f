/*
 * Animates a window by scaling its body evenly between 0 and 1. Show and Hide only set the state;
 * OnFrame does the moving and, on arrival, stops and raises the matching event.
 */
#include "foundation/ui/show_hide_window.hpp"

#include "engine/core/describe.hpp"

namespace zv {

void ShowHideWindow::OnEnable() {
  if (autoShow) Show();
}

void ShowHideWindow::Show() {
  BodyRect->SetLocalScale(Vec3(0));
  State = States::Show;
}

void ShowHideWindow::OnFrame() {
  if (State == States::Show) {
    SetTakesInput(true);
    if (ScaleTowards(1)) {
      // Set before the event, so a handler that calls Hide isn't overruled; the check below then
      // starts hiding in the same frame.
      State = States::Stop;
      OnShowStopEvent.Invoke();
    }
  }
  if (State == States::Hide && ScaleTowards(0)) {
    SetTakesInput(false);
    State = States::Stop;
    OnHideStopEvent.Invoke();
    object->SetActive(false);
  }
}

bool ShowHideWindow::ScaleTowards(float scale) {
  // Arrival is noticed one frame after the last step, and the exact comparison relies on
  // MoveTowards landing on its target.
  if (BodyRect->LocalScale() == Vec3(scale)) return true;
  BodyRect->SetLocalScale(MoveTowards(BodyRect->LocalScale(), Vec3(scale), DeltaTime() * ScaleSpeed));
  return false;
}

void ShowHideWindow::SetTakesInput(bool takesInput) {
  if (canvasGroup) canvasGroup->interactable = canvasGroup->blocksInput = takesInput;
}

void ShowHideWindow::SetScrollDefault(ScrollView* scrollView) {
  if (scrollView->vertical) scrollView->SetVerticalPosition(1);
  if (scrollView->horizontal) scrollView->SetHorizontalPosition(1);
}

ZV_DESCRIBE(ShowHideWindow, Component) {
  ZV_FIELDS(canvasGroup, BodyRect, ScaleSpeed, OnShowStopEvent, OnHideStopEvent, autoShow);
  ZV_OPERATIONS(Show, Hide, HideWithoutShowingLast, SetScrollDefault, SetDefaultHorizontal,
                SetDefaultVertical);
  type.Operation("Hide", [](ShowHideWindow& window, bool /*showLast*/) { window.HideWithoutShowingLast(); });
}

}  // namespace zv
