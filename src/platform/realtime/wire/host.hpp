#pragma once

#include "engine/core/clock.hpp"
#include "platform/realtime/wire/messages.hpp"

namespace zv::wire {

/// An IPv4 address and a UDP port.
struct Address {
  std::uint32_t ip = 0;  ///< In network order.
  std::uint16_t port = 0;
};

/// Reads "host", "host:port" or a URL with these. A host name may take a while; null when it is unknown.
std::optional<Address> Resolve(std::string_view address);

/// Names a connection of a Host. Never used twice.
using PeerId = std::uint64_t;

/// Why a connection ended.
enum class Goodbye { timedOut, left, brokeRules, wrongVersion, shutDown };

/// Something that happened on a Host.
struct HostEvent {
  enum class Kind { connected, received, disconnected };
  Kind kind = Kind::connected;
  PeerId peer = 0;
  Bytes packet;
  Goodbye reason = Goodbye::timedOut;
  Address from;  ///< Where the connection comes from; given with `connected`.
};

/// A UDP socket with connections on it. It acts only inside its calls, and all of its timers, those for
/// resending too, run on the given clock. One thread at a time may use it.
class Host {
 public:
  /// A connection is given up when the other side has acknowledged nothing for this long.
  static constexpr double kTimeoutSeconds = 8;

  // Both throw std::runtime_error when there is no socket to be had.
  /// A game's end: it connects to one relay.
  Host(const Clock& clock, Address relay);
  /// The relay's end. Port 0 takes a free one.
  Host(const Clock& clock, Address listenOn, std::size_t maxPeers);
  /// Tells every peer that this end is going.
  ~Host();

  std::uint16_t Port() const;
  /// The next event, when there is one. Never waits.
  std::optional<HostEvent> Poll();
  /// Sleeps until a packet comes, or for so much real time.
  void WaitForPacket(int milliseconds) const;

  /// Queues a packet; nothing happens for a peer that is gone.
  void Send(PeerId peer, std::span<const std::uint8_t> packet, bool reliable);
  void Flush();
  /// Ends a connection at once, with no event on this side.
  void Drop(PeerId peer, Goodbye reason);

  /// All that has arrived, with the headers of UDP and IP.
  std::uint64_t BytesReceived() const;

 private:
  struct Internals;
  std::unique_ptr<Internals> internals_;
};

}  // namespace zv::wire
