/*
 * Carries speech between the microphone, the room and the loudspeakers. VoiceRecorder cuts what it
 * hears into frames, skips the quiet ones and sends the rest encoded. VoiceSpeakers sorts arriving
 * frames into one jitter buffer per sender, and its OnFrame decodes those that are due into that
 * sender's audio source.
 */
#include "platform/voice/voice.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/describe.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {

ZV_DESCRIBE(VoiceRecorder, Component) {
  ZV_FIELDS(transmitEnabled, threshold);
  ZV_OPERATIONS(StartRecording, StopRecording);
  ZV_PROPERTIES(IsRecording);
}

ZV_DESCRIBE(VoiceSpeakers, Component) {
  ZV_FIELDS(muted);
}

namespace {

/// Sending goes on for half a second after the last loud frame, so that words keep their endings.
constexpr int kTrailingFrames = 25;
/// After a long frame, older speech than this is no longer worth sending.
constexpr std::size_t kMaxPendingSamples = 10 * kSpeechFrameSamples;

// The root mean square as a share of full scale: samples that are all 16384 give about 0.5. The
// span must not be empty, since its size is the divisor.
float Loudness(std::span<const std::int16_t> samples) {
  double sum = 0;
  for (const double sample : samples) sum += sample * sample;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) / INT16_MAX);
}

}  // namespace

void VoiceRecorder::StartRecording() {
  auto* microphone = FindService<Microphone>();
  if (!IsRecording() && microphone && microphone->Open()) encoder_.emplace();
}

void VoiceRecorder::StopRecording() {
  if (!IsRecording()) return;
  service<Microphone>().Close();
  encoder_.reset();
  pending_.clear();
}

void VoiceRecorder::OnFrame() {
  if (!IsRecording()) return;
  const auto heard = service<Microphone>().Read();
  // What was just heard is dropped along with the backlog, so nothing said while sending is off
  // goes out later.
  if (!transmitEnabled || !Realtime::InRoom() || Realtime::OfflineMode()) return pending_.clear();

  pending_.insert(pending_.end(), heard.begin(), heard.end());
  // With 12 frames pending, the oldest two are skipped. With two and a half, two are sent and the
  // half waits for more samples.
  auto rest = std::span<const std::int16_t>(pending_).last(std::min(pending_.size(), kMaxPendingSamples));
  for (; rest.size() >= kSpeechFrameSamples; rest = rest.subspan(kSpeechFrameSamples)) {
    Transmit(rest.first<kSpeechFrameSamples>());
  }
  // rest is a view into pending_, so the samples before it are erased only after the loop.
  pending_.erase(pending_.begin(), pending_.end() - std::ssize(rest));
}

void VoiceRecorder::Transmit(std::span<const std::int16_t, kSpeechFrameSamples> samples) {
  // The loud frame uses up one of the 25 itself, so up to 24 quiet ones follow it.
  if (Loudness(samples) >= threshold) trailingFrames_ = kTrailingFrames;
  if (trailingFrames_ == 0) return;
  --trailingFrames_;
  // The number rises only for frames that are sent, so a pause in speech doesn't look like lost
  // frames to the receiver.
  Realtime::SendVoice(sequence_++, encoder_->Encode(samples));
}

void VoiceSpeakers::OnCreate() {
  Realtime::VoiceReceived().Connect(this, [this](const wire::Voice& voice) {
    if (muted || !IsLive()) return;
    speakers_[voice.sender].frames.Add(voice.sequence, voice.frame, app().DeviceClock().Seconds());
  });
}

void VoiceSpeakers::OnFrame() {
  for (auto entry = speakers_.begin(); entry != speakers_.end();) {
    auto& [actor, speaker] = *entry;
    // Someone who has left the room loses the buffer, the decoder and the audio object. The erase
    // below returns the next entry, which keeps the loop valid.
    if (Realtime::InRoom() && Realtime::Room()->Find(actor)) {
      Play(actor, speaker);
      ++entry;
      continue;
    }
    if (speaker.source) speaker.source->object->Destroy();
    entry = speakers_.erase(entry);
  }
}

void VoiceSpeakers::Play(int actor, Speaker& speaker) {
  if (!speaker.source) {
    speaker.source = Object::Create("Speaker " + std::to_string(actor), object)->Add<AudioSource>();
  }
  speaker.source->mute = muted;
  // An empty frame is still a value and goes to the decoder, which fills the gap; only null ends
  // the loop.
  while (const auto frame = speaker.frames.Next(app().DeviceClock().Seconds())) {
    const auto samples = speaker.decoder.Decode(*frame);
    if (!samples.empty()) speaker.source->PushSamples(samples, Microphone::kSampleRate);
  }
}

}  // namespace zv
