#pragma once

#include <string>

namespace zv {

/// A sound, such as "audio/jump". Its samples are read in the background when it is first played.
struct AudioClip {
  std::string file;  ///< The resource file: 16-bit samples, channels interleaved.
  int sampleRate = 44100;
  int channels = 1;
  int frames = 0;

  float Seconds() const { return static_cast<float>(frames) / static_cast<float>(sampleRate); }
};

}  // namespace zv
