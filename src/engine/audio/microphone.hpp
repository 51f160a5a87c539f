#pragma once

#include <cstdint>
#include <vector>

namespace zv {

/// Where the player's voice comes from. Hand one to the App with Provide; without one there is silence.
class Microphone {
 public:
  static constexpr int kSampleRate = 48000;

  virtual ~Microphone() = default;
  /// False when there is no device, or it may not be used.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  /// The mono samples captured since the last call. Never waits.
  virtual std::vector<std::int16_t> Read() = 0;
};

}  // namespace zv
