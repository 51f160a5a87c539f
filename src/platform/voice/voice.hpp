#pragma once

#include <map>

#include "engine/scene/component.hpp"
#include "platform/voice/jitter_buffer.hpp"
#include "platform/voice/speech_codec.hpp"

namespace zv {

class AudioSource;

/// Sends what the microphone hears to the others in the room. Silence is not sent.
class VoiceRecorder : public Component {
 public:
  /// While false, what is recorded is thrown away.
  bool transmitEnabled = false;
  /// How loud a frame must be to count as speech, from 0 to 1.
  float threshold = 0.01f;

  /// Without a microphone it stays off.
  void StartRecording();
  void StopRecording();
  bool IsRecording() const { return encoder_.has_value(); }

 protected:
  void OnFrame() override;
  void OnDisable() override { StopRecording(); }

 private:
  void Transmit(std::span<const std::int16_t, kSpeechFrameSamples> samples);

  std::optional<SpeechEncoder> encoder_;
  std::vector<std::int16_t> pending_;
  std::uint16_t sequence_ = 0;
  int trailingFrames_ = 0;
};

/// Plays the voices of the others in the room, each through an audio source on a child of its own.
class VoiceSpeakers : public Component {
 public:
  /// For those who speak now and those who will.
  bool muted = true;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  struct Speaker {
    JitterBuffer frames;
    SpeechDecoder decoder;
    Ref<AudioSource> source;
  };

  void Play(int actor, Speaker& speaker);

  std::map<int, Speaker> speakers_;  ///< By actor number.
};

}  // namespace zv
