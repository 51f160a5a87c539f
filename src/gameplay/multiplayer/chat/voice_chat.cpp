/*
 * Switches recording, transmission and the hearing of others together, from one toggle. Activate
 * puts a question before the first switch-on, and TryActivate does the switching.
 */
#include "gameplay/multiplayer/chat/voice_chat.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "platform/voice/voice.hpp"

namespace zv {

ZV_DESCRIBE(VoiceChatManager, Component) {
  ZV_FIELDS(recorder, onActivate, microToggle);
  ZV_OPERATIONS(Activate);
}

namespace {

struct VoiceWarning {
  bool warningWasShown = false;
};

}  // namespace

void VoiceChatManager::Activate(bool value) {
  // The flag is touched only when switching on, so switching off first doesn't use up the
  // question. It is set before the answer: after a cancel, the next switch-on goes straight
  // through.
  if (!value || std::exchange(state<VoiceWarning>().warningWasShown, true)) return TryActivate(value);
  const MessageButton ok{"Ok", Bind(this, [this] { TryActivate(true); }), true};
  const MessageButton cancel{"Cancel", Bind(this, [this] { microToggle->SetOn(false); }), true};
  MessageManager::GenerateMessage("Warning!", "Others will hear you. Are you sure?", {ok, cancel}, nullptr, 0,
                                  "ErrorPopUp");
}

void VoiceChatManager::TryActivate(bool value) {
  onActivate.Invoke(value);
  value ? recorder->StartRecording() : recorder->StopRecording();
  recorder->transmitEnabled = value;
  for (VoiceSpeakers* speakers : Scenes::FindAll<VoiceSpeakers>()) speakers->muted = !value;
}

}  // namespace zv
