#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace zv {

/// Puts one speaker's frames back in order, and decides when a missing one is lost.
class JitterBuffer {
 public:
  /// How long a frame waits for those before it.
  static constexpr double kPatienceSeconds = 0.04;

  void Add(std::uint16_t sequence, std::string frame, double now);
  /// The next frame to play: empty for a lost one, null when none is due.
  std::optional<std::string> Next(double now);

 private:
  struct Slot {
    std::optional<std::string> frame;
    double missedAt = 0;
  };

  std::deque<Slot> slots_;
  std::optional<std::uint16_t> first_;  ///< The sequence number of the first slot.
};

}  // namespace zv
