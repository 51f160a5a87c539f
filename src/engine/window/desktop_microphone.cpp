/*
 * Records 16-bit mono sound from the system's default device through SDL's own capture queue,
 * without a callback. Open starts the recording, Read empties the queue and Close ends it, with a
 * nonzero device_ marking the open state for all three.
 */
#include "engine/window/desktop_microphone.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/log.hpp"

namespace zv {
namespace {

constexpr Uint16 kBufferSamples = 1024;

bool Failed() {
  Log::Warning(std::string("There is no microphone to use: ") + SDL_GetError());
  return false;
}

}  // namespace

bool DesktopMicrophone::Open() {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failed();
  SDL_AudioSpec format{};
  format.freq = kSampleRate;
  format.format = AUDIO_S16SYS;
  format.channels = 1;
  format.samples = kBufferSamples;
  device_ = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &format, nullptr, 0);
  if (!device_) {
    Failed();
    // Balances the SDL_InitSubSystem above, since Close does nothing while device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused, so without this the queue would stay empty.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void DesktopMicrophone::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

std::vector<std::int16_t> DesktopMicrophone::Read() {
  if (!device_) return {};
  constexpr Uint32 kSampleBytes = sizeof(std::int16_t);
  // Rounds down to whole samples: 2047 queued bytes make room for 1023.
  std::vector<std::int16_t> samples(SDL_GetQueuedAudioSize(device_) / kSampleBytes);
  const auto bytes = static_cast<Uint32>(samples.size()) * kSampleBytes;
  samples.resize(SDL_DequeueAudio(device_, samples.data(), bytes) / kSampleBytes);
  return samples;
}

}  // namespace zv
