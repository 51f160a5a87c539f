/*
 * Feeds a 440 Hz sine into a microphone and measures how much of that frequency comes out at the
 * far end.
 */
#include "support/tone.hpp"

#include <complex>

namespace zv {
namespace {

constexpr double kRadiansPerSecond = 2 * M_PI * 440;

}  // namespace

std::vector<std::int16_t> ToneMicrophone::Read() {
  std::vector<std::int16_t> samples(RoundToInt(kSampleRate * kTestFrame));
  for (auto& sample : samples)
    sample = static_cast<std::int16_t>(12'000 * std::sin(kRadiansPerSecond * position_++ / kSampleRate));
  return samples;
}

double ToneHeard(TestNetwork& network, AudioOutput& output) {
  constexpr int kFrames = 60;
  double amplitude = 0;
  // Negative frames let the sound get through and settle; only frames 0 to 59 are measured.
  for (int frame = -kFrames; frame < kFrames; ++frame) {
    network.Step();
    const std::vector<float> samples = output.Render(kTestFrame);
    std::complex<double> sum;
    for (std::size_t i = 0; i < samples.size() / 2; ++i)
      sum += std::polar(1.0, kRadiansPerSecond * i / AudioOutput::kLoopbackRate) * double{samples[2 * i]};
    // Over n stereo frames, a sine of amplitude A gives a sum of about A * n / 2, and
    // samples.size() is 2 * n, so the factor 4 brings back A. Dividing by kFrames averages it.
    if (frame >= 0) amplitude += 4 * std::abs(sum) / samples.size() / kFrames;
  }
  return amplitude;
}

}  // namespace zv
