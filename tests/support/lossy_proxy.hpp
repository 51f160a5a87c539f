#pragma once

#include <deque>

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/core/value.hpp"

namespace zv {

/// How bad a line is, in each direction.
struct LineQuality {
  float loss = 0;  ///< The share of datagrams that vanish.
  double delaySeconds = 0;
};

/// A bad line between one game and a UDP port on loopback.
class LossyProxy {
 public:
  LossyProxy(int serverPort, const Clock& clock, std::uint64_t seed);
  LossyProxy(const LossyProxy&) = delete;
  ~LossyProxy();

  LineQuality quality;

  /// What the game connects to.
  int Port() const { return port_; }
  /// Takes in what has arrived and passes on what is due.
  void Pump();

 private:
  struct Datagram {
    double dueAt = 0;
    int toPort = 0;
    Bytes bytes;
  };

  const Clock& clock_;
  Random random_;
  int socket_;
  int port_ = 0;
  int serverPort_;
  int gamePort_ = 0;
  std::deque<Datagram> underWay_;
};

}  // namespace zv
