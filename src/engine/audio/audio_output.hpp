#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace zv {

/// Where sound goes. Hand one to the App with Provide; without one, sources keep time in silence.
class AudioOutput : public std::enable_shared_from_this<AudioOutput> {
 public:
  static constexpr int kLoopbackRate = 48000;

  /// The default sound device; null when there is none.
  static std::shared_ptr<AudioOutput> OpenDevice();
  /// An output that mixes only when Render is called, so that a test can measure what was played.
  static std::shared_ptr<AudioOutput> OpenLoopback();
  AudioOutput(const AudioOutput&) = delete;
  ~AudioOutput();

  /// The loopback's next samples, left and right interleaved.
  std::vector<float> Render(float seconds);
  void PlaceListener(Vec3 position, Quat rotation);

 private:
  friend class SoundBuffer;
  friend class SoundChannel;
  class InUse;
  struct Handles;

  explicit AudioOutput(const Handles& handles);
  static std::shared_ptr<AudioOutput> Open(Handles handles, const int* attributes);

  std::unique_ptr<Handles> handles_;
};

/// Samples that an output holds ready. Any thread may make one.
class SoundBuffer {
 public:
  SoundBuffer(AudioOutput& output, std::span<const std::byte> samples, int channels, int sampleRate);
  SoundBuffer(const SoundBuffer&) = delete;
  ~SoundBuffer();

 private:
  friend class SoundChannel;
  std::shared_ptr<AudioOutput> output_;
  unsigned id_ = 0;
};

/// Plays buffers one after another, and falls silent when it ends.
class SoundChannel {
 public:
  /// How a channel sounds.
  struct Mix {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    Vec3 position{0};
    float minDistance = 1;
    float maxDistance = 50;
  };

  explicit SoundChannel(AudioOutput& output);
  SoundChannel(const SoundChannel&) = delete;
  ~SoundChannel();

  void SetMix(const Mix& mix);
  /// Plays `buffer` after what is still waiting, which must have the same format.
  void Queue(std::shared_ptr<const SoundBuffer> buffer);
  bool IsPlaying() const;

 private:
  std::shared_ptr<AudioOutput> output_;
  std::vector<std::shared_ptr<const SoundBuffer>> queued_;
  unsigned id_ = 0;
};

}  // namespace zv
