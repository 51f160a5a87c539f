/*
 * Chooses how a player model is seen by firing the scene events listed in views. OnStart picks
 * first person if the root object carries the local controller and third person otherwise; later
 * changes come through SelectView.
 */
#include "gameplay/player/cameras/view_change.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"

namespace zv {

ZV_ENUM(ViewChange::ViewType, FirstPerson, ThirdPerson, ThirdPersonStatic);
ZV_DESCRIBE(ViewChange::ViewContainer) {
  ZV_FIELDS(viewType, onActivate, onDeactivate);
}
ZV_DESCRIBE(ViewChange, Component) {
  ZV_FIELDS(views, LastView);
  ZV_OPERATIONS(SelectView);
}

ViewChange* ViewChange::Instance() {
  return FindInstance<ViewChange>();
}

void ViewChange::OnStart() {
  SelectView(VRelController::LocalOn(object->Root()) ? ViewType::FirstPerson : ViewType::ThirdPerson);
}

void ViewChange::SelectView(ViewType type) {
  // Stored before the events fire, so a listener that reads LastView finds the new type.
  LastView = type;
  for (const ViewContainer& view : views)
    (view.viewType == type ? view.onActivate : view.onDeactivate).Invoke();
}

}  // namespace zv
