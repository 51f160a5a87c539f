/*
 * Turns ENet's peers and events into PeerIds and HostEvents, on a clock that the caller supplies.
 * Poll lets ENet send and receive, translates one event, and looks for a silent peer when ENet has
 * nothing to report. Admit and Forget keep the id in a peer's data in step with the map of peers,
 * so a late call with an old id finds nothing. Poll, Flush and Drop set this thread's time before
 * they enter ENet, which reads it back through enet_time_get.
 */
#include "platform/realtime/wire/host.hpp"

#include <enet/enet.h>
#include <fmt/format.h>

#include <unordered_map>
#include <utility>

#include "engine/core/text.hpp"

namespace zv::wire {
namespace {

constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kUnreliableChannel = 1;
constexpr std::size_t kChannels = 2;
// 20 bytes of IPv4 header and 8 of UDP.
constexpr std::uint64_t kDatagramHeaderBytes = 28;
constexpr auto kTimeoutMilliseconds = static_cast<enet_uint32>(Host::kTimeoutSeconds * 1000);

/// The time of the Host that this thread is inside of; see enet_time_get.
thread_local enet_uint32 hostTime = 0;

// Gives 0 for a peer that was forgotten, since Forget leaves a null pointer and Admit counts from
// 1.
PeerId IdOf(const ENetPeer* peer) {
  return reinterpret_cast<std::uintptr_t>(peer->data);
}

// The number comes from the other side, so one past the last enumerator is read as `left`. A
// disconnect without data carries 0, which is timedOut.
Goodbye GoodbyeFrom(enet_uint32 data) {
  return data <= static_cast<enet_uint32>(Goodbye::shutDown) ? static_cast<Goodbye>(data) : Goodbye::left;
}

}  // namespace

// ENet has one clock for the whole process. This definition takes the place of the shared library's, so
// that each Host runs on its own clock, which tests step.
extern "C" [[gnu::used, gnu::visibility("default")]] enet_uint32 enet_time_get() {
  return hostTime;
}

std::optional<Address> Resolve(std::string_view address) {
  if (const auto scheme = address.find("://"); scheme != address.npos) address.remove_prefix(scheme + 3);
  const auto pieces = Split(address.substr(0, address.find('/')), ':');
  if (pieces.empty() || pieces.size() > 2 || pieces[0].empty()) return std::nullopt;
  // A port that is no number becomes -1, which the range check turns away before the name is
  // looked up.
  const int port = pieces.size() == 2 ? ParseInt(pieces[1]).value_or(-1) : kDefaultPort;
  ENetAddress found{};
  if (port < 0 || port > UINT16_MAX || enet_address_set_host(&found, pieces[0].c_str()) != 0) return {};
  return Address{found.host, static_cast<std::uint16_t>(port)};
}

struct Host::Internals {
  Internals(const Clock& hostClock, const ENetAddress* listenOn, std::size_t maxPeers, std::size_t maxPacket)
      : clock(hostClock), startedAt(clock.Seconds()), listening(listenOn != nullptr) {
    SetTime();
    host = enet_host_create(listenOn, maxPeers, kChannels, 0, 0);
    if (!host) {
      throw std::runtime_error(fmt::format("Cannot open UDP port {}", listenOn ? listenOn->port : 0));
    }
    host->maximumPacketSize = maxPacket;
    host->maximumWaitingData = 4 * maxPacket;
  }
  ~Internals() { enet_host_destroy(host); }

  /// To ENet the time 0 means "never".
  void SetTime() const {
    // The start itself is 1, and 2.5 seconds later is 2501.
    hostTime = static_cast<enet_uint32>(1 + std::llround((clock.Seconds() - startedAt) * 1000));
  }

  void Admit(ENetPeer* peer) {
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(++lastId));
    peers[lastId] = peer;
    // An equal minimum and maximum fix the time-out at 8000 ms, whatever the round-trip time.
    enet_peer_timeout(peer, 0, kTimeoutMilliseconds, kTimeoutMilliseconds);
  }

  void Forget(ENetPeer* peer) {
    peers.erase(IdOf(peer));
    // ENet reuses its peer records, so an old id must not stay behind in one.
    peer->data = nullptr;
  }

  /// ENet looks at its time-out only when it resends, which it does ever more rarely.
  std::optional<HostEvent> GiveUpOnOne() {
    for (const auto& [id, peer] : peers) {
      // The unsigned difference stays right when the time wraps. With an earliestTimeout of 1000,
      // the peer is given up at 9000.
      if (peer->earliestTimeout == 0 || hostTime - peer->earliestTimeout < kTimeoutMilliseconds) continue;
      // Built before End, which erases the map entry that `id` refers to. Returning at once keeps
      // the loop off the erased entry.
      const HostEvent event{HostEvent::Kind::disconnected, id, {}, Goodbye::timedOut};
      End(peer, Goodbye::timedOut);
      return event;
    }
    return std::nullopt;
  }

  void End(ENetPeer* peer, Goodbye reason) {
    Forget(peer);
    enet_peer_disconnect_now(peer, static_cast<enet_uint32>(reason));
  }

  HostEvent Translate(const ENetEvent& event) {
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      // A connecting end admitted its peer in the constructor; a second Admit would change the id.
      if (listening) Admit(event.peer);
      // A slow frame looks like congestion to ENet, which would then throw poses and voice away.
      enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                   ENET_PEER_PACKET_THROTTLE_SCALE, 0);
      return {HostEvent::Kind::connected,
              IdOf(event.peer),
              {},
              {},
              {event.peer->address.host, event.peer->address.port}};
    }
    HostEvent result{HostEvent::Kind::received, IdOf(event.peer), {}, {}};
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
      result.kind = HostEvent::Kind::disconnected;
      result.reason = GoodbyeFrom(event.data);
      Forget(event.peer);
      return result;
    }
    result.packet.assign(event.packet->data, event.packet->data + event.packet->dataLength);
    // A received packet is the receiver's to free, once its bytes are copied.
    enet_packet_destroy(event.packet);
    return result;
  }

  // Held by reference, so the clock must outlive the Host. It stands before startedAt, which is
  // initialised from it.
  const Clock& clock;
  const double startedAt;
  const bool listening;
  ENetHost* host = nullptr;
  std::unordered_map<PeerId, ENetPeer*> peers;
  PeerId lastId = 0;
};

Host::Host(const Clock& clock, Address relay)
    : internals_(std::make_unique<Internals>(clock, nullptr, 1, kMaxReplyBytes)) {
  const ENetAddress address{relay.ip, relay.port};
  ENetPeer* peer = enet_host_connect(internals_->host, &address, kChannels, 0);
  if (!peer) throw std::runtime_error("Cannot start a connection");
  internals_->Admit(peer);
}

Host::Host(const Clock& clock, Address listenOn, std::size_t maxPeers) {
  const ENetAddress address{listenOn.ip, listenOn.port};
  internals_ = std::make_unique<Internals>(clock, &address, maxPeers, kMaxRequestBytes);
}

Host::~Host() {
  Flush();
  // Each Drop erases its entry, which ends the loop. Flush comes first because dropping a peer
  // discards what is still queued.
  while (!internals_->peers.empty()) {
    Drop(internals_->peers.begin()->first, internals_->listening ? Goodbye::shutDown : Goodbye::left);
  }
}

std::uint16_t Host::Port() const {
  return internals_->host->address.port;
}

std::optional<HostEvent> Host::Poll() {
  internals_->SetTime();
  ENetEvent event{};
  if (enet_host_service(internals_->host, &event, 0) <= 0) return internals_->GiveUpOnOne();
  return internals_->Translate(event);
}

void Host::WaitForPacket(int milliseconds) const {
  enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
  enet_socket_wait(internals_->host->socket, &condition, milliseconds);
}

void Host::Send(PeerId peer, std::span<const std::uint8_t> bytes, bool reliable) {
  const auto found = internals_->peers.find(peer);
  if (found == internals_->peers.end()) return;
  ENetPacket* packet = enet_packet_create(
      bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
  // ENet has one size limit for both ways, and ours is meant for what comes in.
  const std::size_t limit = std::exchange(internals_->host->maximumPacketSize, kMaxReplyBytes);
  // ENet owns the packet once this succeeds. On failure, as for a peer that is not connected yet,
  // it is still ours to free.
  if (enet_peer_send(found->second, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0) {
    enet_packet_destroy(packet);
  }
  internals_->host->maximumPacketSize = limit;
}

void Host::Flush() {
  internals_->SetTime();
  enet_host_flush(internals_->host);
}

void Host::Drop(PeerId peer, Goodbye reason) {
  const auto found = internals_->peers.find(peer);
  if (found == internals_->peers.end()) return;
  internals_->SetTime();
  internals_->End(found->second, reason);
}

std::uint64_t Host::BytesReceived() const {
  // Ten datagrams of 100 bytes count as 1280.
  return internals_->host->totalReceivedData + kDatagramHeaderBytes * internals_->host->totalReceivedPackets;
}

}  // namespace zv::wire
