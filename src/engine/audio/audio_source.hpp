#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/component.hpp"

namespace zv {

class SoundChannel;

/// Plays one clip, any number of one-shots and a stream, in real time whatever the time scale.
/// Disabling it ends them all.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  Asset<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool loop = false;
  bool playOnEnable = false;
  bool spatial = false;  ///< Heard from the object's place, fading out between the two distances.
  float minDistance = 1;
  float maxDistance = 50;

  /// Plays `clip` from its beginning.
  void Play();
  /// Plays over whatever else is playing.
  void PlayOneShot(const Asset<AudioClip>& sound);
  /// Appends mono samples to the stream. After a gap it waits a moment to ride out uneven arrival, and
  /// samples that would be heard more than half a second late are dropped.
  void PushSamples(std::span<const std::int16_t> samples, int sampleRate);
  void Stop();
  bool IsPlaying() const;

  /// Every clip that any source begins, whether or not there is an output.
  static Signal<const AudioSource&, const AudioClip&>& Played();

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnLateFrame() override;

 private:
  struct Playback;

  void Begin(const Asset<AudioClip>& sound, bool oneShot);
  void Feed(Playback& playback) const;
  void ApplyMix(SoundChannel& channel, bool looping) const;
  bool Loops(const Playback& playback) const;

  std::vector<Playback> playbacks_;
  std::unique_ptr<SoundChannel> stream_;
  float streamSecondsLeft_ = 0;
};

/// The ears that spatial sources are heard with.
class AudioListener : public Component {
 protected:
  void OnLateFrame() override;
};

}  // namespace zv
