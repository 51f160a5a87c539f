#pragma once

#include "engine/audio/audio_source.hpp"
#include "foundation/settings/settings.hpp"

namespace zv {

/// Plays the sound effects, and the click of every control, at the player's volume. Kept across scenes.
class SoundManager : public Component, public ISettingChangeListener {
 public:
  bool smEnabled = true;
  bool vibrationEnabled = false;

  static SoundManager* Instance();
  /// `PlaySound("audio/coin")`. Plays on `source`, at the manager's volume, or else on the manager's own.
  static void PlaySound(const Asset<AudioClip>& clip, AudioSource* source = nullptr);
  static void Vibrate();

  AudioSource* mAudio() const { return object->Get<AudioSource>(); }
  void SetSMEnabled(bool enabled);
  void SettingChanged(const std::string& id, float value, bool force) override;

 private:
  void OnCreate() override;
};

/// Lets scenes play sounds: its own clip when it starts, and any clip by a reaction.
class SoundItem : public Component {
 public:
  Ref<AudioSource> audioSource;
  Asset<AudioClip> clip;

  void PlayAudio(const Asset<AudioClip>& sound) { SoundManager::PlaySound(sound, audioSource); }

 private:
  void OnStart() override { PlayAudio(clip); }
};

}  // namespace zv
