#pragma once

#include "engine/audio/audio_output.hpp"
#include "engine/audio/microphone.hpp"
#include "support/test_network.hpp"

namespace zv {

/// Hears a steady tone, as fast as game time passes.
class ToneMicrophone : public Microphone {
 public:
  bool Open() override { return true; }
  void Close() override {}
  std::vector<std::int16_t> Read() override;

 private:
  int position_ = 0;
};

/// Runs the network for two seconds: that tone's amplitude in the output's left ear during the second one.
double ToneHeard(TestNetwork& network, AudioOutput& output);

}  // namespace zv
