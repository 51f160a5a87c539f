#pragma once

#include "engine/scene/component.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

/// The launch step that loads the remote settings; afterwards it asks for them again from time to time.
class rms_Behavior : public Component {
 public:
  static void Initialize(bool connectionReached);

  BoolEventGroup onLoadingFinsih;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  bool firstLoaded_ = false;
};

}  // namespace zv
