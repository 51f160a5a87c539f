#pragma once

#include "foundation/events/event_blocks.hpp"

namespace zv {

class Toggle;
class VoiceRecorder;

/// The microphone toggle. A player who does not talk does not hear the others either.
class VoiceChatManager : public Component {
 public:
  Ref<VoiceRecorder> recorder;
  BoolEventGroup onActivate;
  Ref<Toggle> microToggle;

  /// The first switch-on since the game started asks first.
  void Activate(bool value);

 private:
  void TryActivate(bool value);
};

}  // namespace zv
