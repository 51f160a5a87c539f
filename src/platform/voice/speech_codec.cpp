/*
 * Wraps Opus to code and decode mono speech in frames of a fixed length. Each object owns its own
 * Opus state, which carries over from frame to frame, so each speaker needs a separate decoder.
 */
#include "platform/voice/speech_codec.hpp"

#include <opus/opus.h>

#include "platform/realtime/wire/messages.hpp"

namespace zv {
namespace {

// At 50 frames a second this is about 50 bytes a frame: 20,000 / 50 / 8.
constexpr int kBitsPerSecond = 20'000;
/// Low, since speech is coded on the main thread.
constexpr int kComplexity = 3;

}  // namespace

SpeechEncoder::SpeechEncoder()
    : opus_(opus_encoder_create(Microphone::kSampleRate, 1, OPUS_APPLICATION_VOIP, nullptr),
            opus_encoder_destroy) {
  if (!opus_) throw std::runtime_error("The speech encoder could not be made");
  opus_encoder_ctl(opus_.get(), OPUS_SET_BITRATE(kBitsPerSecond));
  opus_encoder_ctl(opus_.get(), OPUS_SET_COMPLEXITY(kComplexity));
}

std::string SpeechEncoder::Encode(std::span<const std::int16_t, kSpeechFrameSamples> samples) {
  std::string frame(wire::kMaxVoiceBytes, '\0');
  const int size = opus_encode(opus_.get(), samples.data(), kSpeechFrameSamples,
                               reinterpret_cast<unsigned char*>(frame.data()), wire::kMaxVoiceBytes);
  // Opus returns a negative number on failure, which becomes an empty frame here.
  frame.resize(std::max(size, 0));
  return frame;
}

SpeechDecoder::SpeechDecoder()
    : opus_(opus_decoder_create(Microphone::kSampleRate, 1, nullptr), opus_decoder_destroy) {
  if (!opus_) throw std::runtime_error("The speech decoder could not be made");
}

std::vector<std::int16_t> SpeechDecoder::Decode(std::string_view frame) {
  std::vector<std::int16_t> samples(kSpeechFrameSamples);
  // A null pointer tells Opus that the packet was lost; it then makes up as many samples as the
  // frame size asks for.
  const auto* data = frame.empty() ? nullptr : reinterpret_cast<const unsigned char*>(frame.data());
  const int count = opus_decode(opus_.get(), data, static_cast<opus_int32>(frame.size()), samples.data(),
                                kSpeechFrameSamples, 0);
  samples.resize(std::max(count, 0));
  return samples;
}

}  // namespace zv
