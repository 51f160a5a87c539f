#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/core/clock.hpp"

namespace zv {

/// Keeps lobbies and rooms, and passes on what the players of a room say to one another.
/// Server time, time-outs and rate limits all run on the clock that it is given.
class Relay {
 public:
  /// Port 0 takes a free one. Throws std::runtime_error when the address can't be had.
  Relay(const std::string& host, int port, std::shared_ptr<const Clock> clock);
  ~Relay();

  int Port() const;
  /// Handles all that has arrived, without waiting. Not for use after Start.
  void Pump();
  /// From now on the relay pumps itself, on a thread of its own.
  void Start();

 private:
  class Sessions;
  std::unique_ptr<Sessions> sessions_;
  std::jthread thread_;
};

}  // namespace zv
