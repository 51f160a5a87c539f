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
  /// Games with the same number here reach the relay from one address, as from behind one router; with
  /// none, a game has an address of its own.
  int sharedAddress = 0;
};

/// A bad line between one game and a UDP port on loopback.
class LossyProxy {
 public:
  /// The proxy sends from `ip`, in host order, an address of the loopback network.
  LossyProxy(int serverPort, const Clock& clock, std::uint64_t seed, std::uint32_t ip);
  LossyProxy(const LossyProxy&) = delete;
  ~LossyProxy();

  LineQuality quality;

  /// What the game connects to, as "ip:port".
  std::string Address() const;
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
  std::uint32_t ip_;
  int port_ = 0;
  int serverPort_;
  int gamePort_ = 0;
  std::deque<Datagram> underWay_;
};

}  // namespace zv
