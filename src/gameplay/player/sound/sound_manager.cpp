/*
 * Plays one-shot sounds and vibrates on request through one manager component, found by type.
 * Setting changes write volume and mute to the manager's own audio source, and PlaySound copies
 * both to the source it plays on, so that source is the shared state.
 */
#include "gameplay/player/sound/sound_manager.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/controls.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "platform/device/vibrator.hpp"

namespace zv {

SoundManager* SoundManager::Instance() {
  return FindInstance<SoundManager>();
}

void SoundManager::PlaySound(const Asset<AudioClip>& clip, AudioSource* source) {
  const SoundManager* manager = Instance();
  if (!manager || !manager->smEnabled || !manager->mAudio() || !clip) return;
  if (!source) source = manager->mAudio();
  // The copied volume and mute stay on the source, so a later setting change reaches a foreign one
  // only at its next PlaySound.
  source->volume = manager->mAudio()->volume;
  source->mute = manager->mAudio()->mute;
  source->PlayOneShot(clip);
}

void SoundManager::Vibrate() {
  Vibrator* motor = FindService<Vibrator>();
  if (motor && Instance() && Instance()->vibrationEnabled) motor->Vibrate();
}

void SoundManager::SetSMEnabled(bool enabled) {
  smEnabled = enabled;
  mAudio()->SetEnabled(enabled);
}

void SoundManager::SettingChanged(const std::string& id, float value, bool /*force*/) {
  if (id == "SoundsVolume") mAudio()->volume = value;
  if (id == "Vibration") vibrationEnabled = value > 0;
  if (id == "AudioEnabled") mAudio()->mute = value <= 0;
}

void SoundManager::OnCreate() {
  KeepAcrossScenes::Activate(object);
  // SettingChanged uses mAudio() unchecked, so the source is added before the listener is
  // registered.
  if (!mAudio()) object->Add<AudioSource>();
  RegisterListener();
  Control::Operated().Connect(this, [](const Control& control) {
    // "click" stands for the button clip; other names are passed on as they are.
    if (!control.sound.empty()) PlaySound(control.sound == "click" ? "audio/button" : control.sound);
  });
}

ZV_DESCRIBE(SoundManager, Component) {
  ZV_FIELDS(smEnabled, vibrationEnabled);
  ZV_OPERATIONS(Vibrate);
  type.Operation("SMEnabled", &SoundManager::SetSMEnabled);
}

ZV_DESCRIBE(SoundItem, Component) {
  ZV_FIELDS(audioSource, clip);
  ZV_OPERATIONS(PlayAudio);
}

}  // namespace zv
