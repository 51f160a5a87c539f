#pragma once

#include <vector>

namespace zv::synth {

inline constexpr int kSampleRate = 44100;

/// One moment of sound.
struct Frame {
  float left = 0;
  float right = 0;
};
using Frames = std::vector<Frame>;

/// How one note sounds. Times are seconds, frequencies hertz.
struct Instrument {
  enum class Wave { sine, triangle, saw, square, noise };

  Wave wave = Wave::sine;
  float attack = 0.004f;
  float decay = 0.2f;  ///< The level falls by about two thirds of the way to `sustain` in this time.
  float sustain = 0;
  float release = 0.08f;
  float slide = 0;  ///< Semitones above the note at which it begins.
  float slideTime = 0.05f;
  float bell = 0;  ///< Depth of phase modulation, which fades with the level.
  float bellRatio = 2;
  float detune = 0;  ///< Cents between two further voices, left and right, and the middle one.
  float lowpass = 18000;
  float sweep = 0;  ///< Added to `lowpass` in step with the level.
  float highpass = 0;

  /// A note by its number, 69 being the A of 440 Hz, held for `seconds` and then released.
  Frames Play(int note, float seconds) const;
};

/// Adds the sound of a soft hall.
void AddReverb(Frames& sound, float amount);

}  // namespace zv::synth
