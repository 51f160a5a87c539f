#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// Switches a player model between being looked out of and being looked at, through scene events.
class ViewChange : public Component {
 public:
  enum class ViewType { FirstPerson, ThirdPerson, ThirdPersonStatic };

  /// What happens when a view is, and is not, the one selected.
  struct ViewContainer {
    ViewType viewType = ViewType::FirstPerson;
    Event<> onActivate;
    Event<> onDeactivate;
  };

  static ViewChange* Instance();

  std::vector<ViewContainer> views;
  ViewType LastView = ViewType::FirstPerson;

  void SelectView(ViewType type);

 protected:
  void OnStart() override;
};

}  // namespace zv
