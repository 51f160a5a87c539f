/*
 * Turns a note into samples by subtractive synthesis with a little phase modulation. Play computes
 * the envelope and pitch for each sample and feeds them to one voice, or three when detuned; a
 * voice keeps its phase and filter state from sample to sample, so its samples must be asked for
 * in order. AddReverb works afterwards on a finished sound, with comb filters side by side and
 * all-pass filters one after the other.
 */
#include "tools/sound/instrument.hpp"

#include <numbers>

#include "engine/core/describe.hpp"
#include "engine/core/random.hpp"

namespace zv::synth {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kTick = 1.0f / kSampleRate;

/// What to take from a jump in a wave so that it does not alias.
float StepCorrection(float phase, float step) {
  // Phase runs from 0 to 1 and step is its advance in one sample, so only the samples next to the
  // jump are changed. With a step of 0.1, a saw at phase 0.95 goes from 0.9 to 0.65 and at 0.05
  // from -0.9 to -0.65, which makes the jump less steep.
  if (phase < step) return -(1 - phase / step) * (1 - phase / step);
  if (phase > 1 - step) return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
  return 0;
}

float Saw(float phase, float step) {
  return 2 * phase - 1 - StepCorrection(phase, step);
}

/// The share of the way that a one-pole filter goes in one sample.
float FilterRate(float frequency) {
  // A frequency of 0 gives a rate of 0, so a highpass of 0 takes nothing away; 18000 Hz gives
  // about 0.92.
  return 1 - std::exp(-kTurn * frequency * kTick);
}

/// One oscillator with its filters.
class Voice {
 public:
  Voice(const Instrument& instrument, float phase) : instrument_(instrument), phase_(phase) {}

  float Next(float frequency, float level, float lowRate, float highRate) {
    const float step = frequency * kTick;
    phase_ += step;
    phase_ -= std::floor(phase_);
    bellPhase_ += step * instrument_.bellRatio;
    bellPhase_ -= std::floor(bellPhase_);
    // Two equal low-pass filters in a row fall off more steeply than one. The third follows only
    // the slow part of their result, and subtracting it makes the high-pass.
    low1_ += lowRate * (Oscillate(step, level) - low1_);
    low2_ += lowRate * (low1_ - low2_);
    rumble_ += highRate * (low2_ - rumble_);
    return (low2_ - rumble_) * level;
  }

 private:
  float Oscillate(float step, float level) {
    switch (instrument_.wave) {
      case Instrument::Wave::sine:
        // The level scales the modulation as well as the loudness, so a note grows duller as it
        // fades.
        return std::sin(kTurn * phase_ + instrument_.bell * level * std::sin(kTurn * bellPhase_));
      case Instrument::Wave::triangle: return 4 * std::abs(phase_ - 0.5f) - 1;
      case Instrument::Wave::saw: return Saw(phase_, step);
      // Two saws half a turn apart cancel each other's slope: at phase 0.25 it is -0.5 - 0.5 = -1,
      // at 0.75 it is 0.5 + 0.5 = 1. Both jumps come out corrected.
      case Instrument::Wave::square: return Saw(phase_, step) - Saw(std::fmod(phase_ + 0.5f, 1.0f), step);
      case Instrument::Wave::noise: break;
    }
    return random_.Range(-1.0f, 1.0f);
  }

  const Instrument& instrument_;
  // The fixed seed makes the same noise in each run.
  Random random_{1};
  float phase_;
  float bellPhase_ = 0;
  float low1_ = 0, low2_ = 0, rumble_ = 0;
};

/// Adds a dark, fading train of echoes of `from` to `to`.
void AddComb(const Frames& from, Frames& to, float Frame::*side, int delay, float gain) {
  constexpr float kFeedback = 0.8f;
  constexpr float kBrightness = 0.45f;
  std::vector<float> line(delay);
  float damped = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    // The slot still holds what was stored `delay` samples ago and must be read before it is
    // overwritten below.
    float& slot = line[i % delay];
    // This low-pass sits inside the loop, so each further echo is darker, and with a feedback
    // below 1 the train dies away.
    damped += kBrightness * (slot - damped);
    to[i].*side += damped * gain;
    slot = from[i].*side + damped * kFeedback;
  }
}

/// Smears echoes in time without colouring them.
void Diffuse(Frames& sound, float Frame::*side, int delay) {
  constexpr float kFeedback = 0.6f;
  std::vector<float> line(delay);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    float& slot = line[i % delay];
    const float fed = sound[i].*side + slot * kFeedback;
    // An all-pass filter: a single 1 comes out as -0.6, then 0.64, 0.384 and so on, whose squares
    // add up to 1. The same factor must be used in both places.
    sound[i].*side = slot - fed * kFeedback;
    slot = fed;
  }
}

}  // namespace

Frames Instrument::Play(int note, float seconds) const {
  // Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
  const float pitch = 440 * std::exp2(static_cast<float>(note - 69) / 12);
  const float spread = std::exp2(detune / 1200);
  const float highRate = FilterRate(highpass);
  // Different starting phases keep the three voices from beginning in step.
  Voice middle(*this, 0), left(*this, 0.31f), right(*this, 0.67f);
  Frames frames(static_cast<std::size_t>((seconds + release) * kSampleRate));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const float time = static_cast<float>(i) * kTick;
    // Stays 1 while the note is held and then falls to 0 over the release; squaring it below makes
    // the end softer.
    const float fade = 1 - Clamp01((time - seconds) / release);
    const float level = Clamp01(time / attack) * Lerp(sustain, 1.0f, std::exp(-time / decay)) * fade * fade;
    // A slide of 12 starts an octave up, and after one slideTime about 4.4 semitones of it are
    // left.
    const float frequency = pitch * std::exp2(slide * std::exp(-time / slideTime) / 12);
    const float lowRate = FilterRate(lowpass + sweep * level);
    const float sample = middle.Next(frequency, level, lowRate, highRate);
    frames[i] = {sample, sample};
    if (detune == 0) continue;
    frames[i].left = (sample + left.Next(frequency / spread, level, lowRate, highRate)) * 0.6f;
    frames[i].right = (sample + right.Next(frequency * spread, level, lowRate, highRate)) * 0.6f;
  }
  return frames;
}

void AddReverb(Frames& sound, float amount) {
  // The echoes gather apart from the sound, so that each comb hears only the dry input. The length
  // doesn't grow, so the caller must leave room for the tail.
  Frames hall(sound.size());
  for (const auto side : {&Frame::left, &Frame::right}) {
    // Slightly longer delays on the right make the two sides differ, which gives width.
    const int offset = side == &Frame::left ? 0 : 37;
    for (const int delay : {1699, 1913, 2203, 2477}) AddComb(sound, hall, side, delay + offset, amount / 4);
    for (const int delay : {211, 587}) Diffuse(hall, side, delay + offset);
  }
  for (std::size_t i = 0; i < sound.size(); ++i) {
    sound[i].left += hall[i].left;
    sound[i].right += hall[i].right;
  }
}

ZV_ENUM(Instrument::Wave, sine, triangle, saw, square, noise);

ZV_DESCRIBE(Instrument) {
  ZV_FIELDS(wave, attack, decay, sustain, release, slide, slideTime, bell, bellRatio, detune, lowpass, sweep,
            highpass);
}

}  // namespace zv::synth
