/*
 * Plays sound through OpenAL. An AudioOutput owns a device and its context; SoundBuffer and
 * SoundChannel each wrap one id made in that context and share ownership of the output, so the
 * context outlasts them. Calls that act on a context run under an InUse, which sets it for the
 * calling thread and clears it when the scope ends. A channel also shares ownership of the buffers
 * it has queued.
 */
#include "engine/audio/audio_output.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace zv {
namespace {

/// The mixer's space is right-handed.
Vec3 Mirrored(Vec3 vector) {
  return {vector.x, vector.y, -vector.z};
}

}  // namespace

/// The mixer's own objects.
struct AudioOutput::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

/// Directs this thread's calls to one output, since a process may run several Apps.
class AudioOutput::InUse {
 public:
  explicit InUse(const AudioOutput& output) { alcSetThreadContext(output.handles_->context); }
  InUse(const InUse&) = delete;
  // Leaves no context rather than the earlier one, so once an inner InUse has ended, the outer
  // scope can make no more mixer calls.
  ~InUse() { alcSetThreadContext(nullptr); }
};

std::shared_ptr<AudioOutput> AudioOutput::OpenDevice() {
  constexpr ALCint kAttributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
  return Open({alcOpenDevice(nullptr)}, kAttributes);
}

std::shared_ptr<AudioOutput> AudioOutput::OpenLoopback() {
  constexpr ALCint kAttributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    kLoopbackRate,
                                    0};
  return Open({alcLoopbackOpenDeviceSOFT(nullptr)}, kAttributes);
}

// Owns the device from here on: it is closed when no context can be made, and otherwise by the
// output's destructor.
std::shared_ptr<AudioOutput> AudioOutput::Open(Handles handles, const int* attributes) {
  if (!handles.device) return nullptr;
  handles.context = alcCreateContext(handles.device, attributes);
  if (!handles.context) {
    alcCloseDevice(handles.device);
    return nullptr;
  }
  std::shared_ptr<AudioOutput> output(new AudioOutput(handles));
  const InUse use(*output);
  // Gain falls in a line between a source's two distances: with 1 and 50, it is full up to 1, half
  // at 25.5 and none from 50 on.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  return output;
}

AudioOutput::AudioOutput(const Handles& handles) : handles_(std::make_unique<Handles>(handles)) {}

AudioOutput::~AudioOutput() {
  alcDestroyContext(handles_->context);
  alcCloseDevice(handles_->device);
}

std::vector<float> AudioOutput::Render(float seconds) {
  // Half a second makes 24000 frames, and so 48000 floats; the mixer is told the frames.
  const int frames = RoundToInt(seconds * kLoopbackRate);
  std::vector<float> samples(2 * static_cast<std::size_t>(frames));
  alcRenderSamplesSOFT(handles_->device, samples.data(), frames);
  return samples;
}

void AudioOutput::PlaceListener(Vec3 position, Quat rotation) {
  const InUse use(*this);
  const Vec3 place = Mirrored(position);
  const Vec3 forward = Mirrored(rotation * kForward);
  const Vec3 up = Mirrored(rotation * kUp);
  const float orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, place.x, place.y, place.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

SoundBuffer::SoundBuffer(AudioOutput& output, std::span<const std::byte> samples, int channels,
                         int sampleRate)
    : output_(output.shared_from_this()) {
  const AudioOutput::InUse use(output);
  alGenBuffers(1, &id_);
  // OpenAL copies the samples, so the span need not outlive this call. Any channel count but 2 is
  // taken as mono.
  alBufferData(id_, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size()), sampleRate);
}

SoundBuffer::~SoundBuffer() {
  const AudioOutput::InUse use(*output_);
  alDeleteBuffers(1, &id_);
}

SoundChannel::SoundChannel(AudioOutput& output) : output_(output.shared_from_this()) {
  const AudioOutput::InUse use(output);
  alGenSources(1, &id_);
}

SoundChannel::~SoundChannel() {
  const AudioOutput::InUse use(*output_);
  // The source goes before queued_ is released, since OpenAL refuses to delete a buffer that a
  // source still holds.
  alDeleteSources(1, &id_);
}

void SoundChannel::SetMix(const Mix& mix) {
  const AudioOutput::InUse use(*output_);
  // A sound that is not spatial sits at the listener itself, at zero in relative coordinates, so
  // distance does not fade it.
  const Vec3 place = mix.spatial ? Mirrored(mix.position) : Vec3(0);
  alSourcef(id_, AL_GAIN, Clamp01(mix.gain));
  alSourcef(id_, AL_PITCH, mix.pitch);
  alSourcei(id_, AL_LOOPING, mix.loop);
  alSourcei(id_, AL_SOURCE_RELATIVE, !mix.spatial);
  alSource3f(id_, AL_POSITION, place.x, place.y, place.z);
  alSourcef(id_, AL_REFERENCE_DISTANCE, mix.minDistance);
  alSourcef(id_, AL_MAX_DISTANCE, mix.maxDistance);
}

void SoundChannel::Queue(std::shared_ptr<const SoundBuffer> buffer) {
  const AudioOutput::InUse use(*output_);
  ALint played = 0;
  alGetSourcei(id_, AL_BUFFERS_PROCESSED, &played);
  std::vector<ALuint> ids(played);
  if (played > 0) alSourceUnqueueBuffers(id_, played, ids.data());
  alSourceQueueBuffers(id_, 1, &buffer->id_);
  ALint playback = 0;
  alGetSourcei(id_, AL_SOURCE_STATE, &playback);
  if (playback != AL_PLAYING) alSourcePlay(id_);
  // Pointers are dropped only after unqueueing, so that their buffers can be deleted. This may end
  // a SoundBuffer, whose own InUse clears the context, so no mixer call may follow.
  queued_.erase(queued_.begin(), queued_.begin() + played);
  queued_.push_back(std::move(buffer));
}

bool SoundChannel::IsPlaying() const {
  const AudioOutput::InUse use(*output_);
  ALint playback = 0;
  alGetSourcei(id_, AL_SOURCE_STATE, &playback);
  return playback == AL_PLAYING;
}

}  // namespace zv
