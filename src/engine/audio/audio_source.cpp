/*
 * Plays clips and pushed samples for a component. Begin adds a Playback and Feed carries it on: it
 * asks for the clip's upload, again in each late frame until the samples are read, then queues
 * them on a channel of the playback's own. Uploads are shared by file through the App's
 * AudioState. Length is kept by elapsed time as well as by the mixer, so playbacks run their
 * course without an output too.
 */
#include "engine/audio/audio_source.hpp"

#include <map>

#include "engine/audio/audio_output.hpp"
#include "engine/core/describe.hpp"

namespace zv {
namespace {

constexpr float kStreamLeadSeconds = 0.06f;
constexpr float kMaxStreamDelaySeconds = 0.5f;

/// A clip's samples on their way to the output.
struct Upload {
  // Set on the main thread after the worker has ended; `buffer`, which the worker writes, may be
  // read only once this is true.
  bool done = false;
  std::shared_ptr<const SoundBuffer> buffer;  ///< Null when the file is missing.
};

struct AudioState {
  std::map<std::string, std::shared_ptr<Upload>> uploads;
  Signal<const AudioSource&, const AudioClip&> played;
};

const Upload& UploadOf(const AudioClip& clip, AudioOutput& output) {
  std::shared_ptr<Upload>& upload = state<AudioState>().uploads[clip.file];
  if (upload) return *upload;
  // Entered before the read starts, so a second request finds it and does not read again. A
  // missing file stays entered too, and is not retried.
  upload = std::make_shared<Upload>();
  const auto read = [upload, clip, output = output.shared_from_this()] {
    const auto bytes = Resources::ReadBytes(clip.file);
    if (!bytes) return Log::Error("The sound file is missing: " + clip.file);
    upload->buffer = std::make_shared<SoundBuffer>(*output, std::as_bytes(std::span(*bytes)), clip.channels,
                                                   clip.sampleRate);
  };
  app().RunInBackground(read, [upload] { upload->done = true; });
  return *upload;
}

}  // namespace

/// One clip being played.
struct AudioSource::Playback {
  std::shared_ptr<AudioClip> clip;
  bool oneShot = false;
  bool begun = false;  ///< False while the samples are being read.
  float elapsed = 0;
  std::unique_ptr<SoundChannel> channel = nullptr;
};

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Play() {
  std::erase_if(playbacks_, [](const Playback& playback) { return !playback.oneShot; });
  Begin(clip, false);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& sound) {
  Begin(sound, true);
}

void AudioSource::PushSamples(std::span<const std::int16_t> samples, int sampleRate) {
  if (!IsLive() || samples.empty() || sampleRate <= 0 || streamSecondsLeft_ > kMaxStreamDelaySeconds) return;
  // Counted even without an output, so that IsPlaying holds for as long as the samples would last:
  // 4800 at 48000 Hz add 0.1 s.
  streamSecondsLeft_ += static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  AudioOutput* output = FindService<AudioOutput>();
  if (!output) return;
  if (!stream_) stream_ = std::make_unique<SoundChannel>(*output);
  ApplyMix(*stream_, false);
  // An idle stream starts with silence, 2880 samples at 48000 Hz, which gives later pushes time to
  // arrive before it runs dry.
  std::vector<std::int16_t> padded(stream_->IsPlaying() ? 0 : RoundToInt(kStreamLeadSeconds * sampleRate));
  padded.insert(padded.end(), samples.begin(), samples.end());
  stream_->Queue(std::make_shared<SoundBuffer>(*output, std::as_bytes(std::span(padded)), 1, sampleRate));
}

void AudioSource::Stop() {
  playbacks_.clear();
  stream_.reset();
  streamSecondsLeft_ = 0;
}

bool AudioSource::IsPlaying() const {
  return !playbacks_.empty() || streamSecondsLeft_ > 0;
}

Signal<const AudioSource&, const AudioClip&>& AudioSource::Played() {
  return state<AudioState>().played;
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnLateFrame() {
  // Clip time, not real time: at pitch 2, half a second plays one second of the clip.
  const float seconds = app().time.unscaledDelta * pitch;
  streamSecondsLeft_ = std::max(0.0f, streamSecondsLeft_ - seconds);
  if (stream_) ApplyMix(*stream_, false);
  for (Playback& playback : playbacks_) {
    if (playback.begun) playback.elapsed += seconds;
    Feed(playback);
  }
  std::erase_if(playbacks_, [this](const Playback& playback) {
    // The mixer may finish later than the count, and a playback without a channel has only the
    // count to end it.
    const bool heard = playback.channel && playback.channel->IsPlaying();
    return !heard && !Loops(playback) && playback.elapsed >= playback.clip->Seconds();
  });
}

void AudioSource::Begin(const Asset<AudioClip>& sound, bool oneShot) {
  if (!IsLive() || !sound) return;
  Feed(playbacks_.emplace_back(Playback{sound.Shared(), oneShot}));
  // Comes last, as a handler may start or stop sounds and so move or empty playbacks_.
  Played().Emit(*this, *sound);
}

void AudioSource::Feed(Playback& playback) const {
  if (playback.channel) ApplyMix(*playback.channel, Loops(playback));
  if (playback.begun) return;
  AudioOutput* output = FindService<AudioOutput>();
  const Upload* upload = output ? &UploadOf(*playback.clip, *output) : nullptr;
  // Without an output, time starts at once; with one, it waits for the read to end, even if that
  // found no file.
  playback.begun = !upload || upload->done;
  if (!upload || !upload->done || !upload->buffer) return;
  playback.channel = std::make_unique<SoundChannel>(*output);
  // Set before Queue, which starts the sound.
  ApplyMix(*playback.channel, Loops(playback));
  playback.channel->Queue(upload->buffer);
}

void AudioSource::ApplyMix(SoundChannel& channel, bool looping) const {
  channel.SetMix({mute ? 0 : volume, pitch, looping, spatial, object->Position(), minDistance, maxDistance});
}

bool AudioSource::Loops(const Playback& playback) const {
  return loop && !playback.oneShot;
}

void AudioListener::OnLateFrame() {
  // With several listeners, the last to run in a frame decides.
  if (auto* output = FindService<AudioOutput>())
    output->PlaceListener(object->Position(), object->Rotation());
}

ZV_DESCRIBE(AudioClip) {
  ZV_FIELDS(file, sampleRate, channels, frames);
}

ZV_DESCRIBE(AudioSource, Component) {
  ZV_FIELDS(clip, volume, pitch, mute, loop, playOnEnable, spatial, minDistance, maxDistance);
  ZV_OPERATIONS(Play, PlayOneShot, Stop);
  ZV_PROPERTIES(IsPlaying);
}

ZV_DESCRIBE(AudioListener, Component) {}

}  // namespace zv
