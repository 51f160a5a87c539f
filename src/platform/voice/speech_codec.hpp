#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/microphone.hpp"

struct OpusEncoder;
struct OpusDecoder;

namespace zv {

/// Speech travels in frames of 20 ms.
inline constexpr int kSpeechFrameSamples = Microphone::kSampleRate / 50;

/// Packs one speaker's frames.
class SpeechEncoder {
 public:
  SpeechEncoder();
  /// Empty when the frame can't be coded.
  std::string Encode(std::span<const std::int16_t, kSpeechFrameSamples> samples);

 private:
  std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> opus_;
};

/// Unpacks one speaker's frames, in order.
class SpeechDecoder {
 public:
  SpeechDecoder();
  /// An empty frame stands for a lost one, which is made up from those before. A damaged one gives nothing.
  std::vector<std::int16_t> Decode(std::string_view frame);

 private:
  std::unique_ptr<OpusDecoder, void (*)(OpusDecoder*)> opus_;
};

}  // namespace zv
