#include "server/rooms/relay.hpp"

#include <fmt/format.h>

#include <unordered_map>
#include <utility>

#include "engine/core/allowance.hpp"
#include "engine/core/log.hpp"
#include "server/rooms/room.hpp"

namespace zv {
namespace {

constexpr std::size_t kMaxClients = 512;
constexpr int kIdleWaitMilliseconds = 10;
constexpr double kHelloSeconds = 10;
/// So that a flood can't keep the answers from going out.
constexpr int kMaxEventsPerPump = 2048;
/// Entering a lobby or a room makes far more work than a call, so it counts as this many.
constexpr double kEntryCost = 30;
/// Each entry into a room costs its members work and sends, the master's whole record too, so a connection
/// that comes and goes is held to a few entries a second. A surplus one is refused, not punished: an
/// honest game may leave and come back quickly.
constexpr double kRoomEntriesPerSecond = 2;
constexpr double kRoomEntryBurst = 5;
/// A surplus entry is refused as a full server's is: to the player both mean that the room can't take it at
/// the moment, and games that are out already read no other reason, so the wire keeps its reasons.
constexpr wire::Refusal kTooManyEntries = wire::Refusal::tooManyRooms;

using RoomKey = std::pair<std::string, std::string>;  ///< The application id and the room's name.

/// A connected game.
struct Client {
  wire::PeerId peer = 0;
  wire::Address from;
  double connectedAt = 0;
  std::optional<std::string> appId;  ///< Known once it has said hello.
  std::optional<std::string> lobby;
  std::string roomName;
  RelayRoom* room = nullptr;
  int actor = 0;
  std::optional<RoomKey> waitsFor;  ///< The room that last refused it a place.
  Allowance calls{200, 1000};
  Allowance callBytes{256 * 1024, 2 * 1024 * 1024};
  Allowance streamed{300, 600};
  Allowance roomEntries{kRoomEntriesPerSecond, kRoomEntryBurst};
};

template <class T>
concept RoomMessage = requires(RelayRoom& room, T message) {
  room.Handle(0, message);
};

wire::Address ListenAddress(const std::string& host, int port) {
  const auto address = wire::Resolve(fmt::format("{}:{}", host, port));
  if (!address) throw std::runtime_error(fmt::format("Rooms cannot listen on {}:{}", host, port));
  return *address;
}

}  // namespace

class Relay::Sessions {
 public:
  Sessions(wire::Address address, std::shared_ptr<const Clock> clock)
      : clock_(std::move(clock)), startedAt_(clock_->Seconds()), host_(*clock_, address, kMaxClients) {}

  wire::Host& Host() { return host_; }

  void Pump() {
    for (int handled = 0; handled < kMaxEventsPerPump; ++handled) {
      const auto event = host_.Poll();
      if (!event) break;
      Handle(*event);
    }
    DropMutes();
    host_.Flush();
  }

 private:
  double Now() const { return clock_->Seconds() - startedAt_; }
  int TotalPlayers() const { return static_cast<int>(clients_.size()); }

  void Handle(const wire::HostEvent& event) {
    if (event.kind == wire::HostEvent::Kind::connected) {
      Client& client = clients_[event.peer];
      client.peer = event.peer;
      client.from = event.from;
      client.connectedAt = Now();
      return;
    }
    const auto found = clients_.find(event.peer);
    if (found == clients_.end()) return;
    if (event.kind == wire::HostEvent::Kind::disconnected) return Remove(found->second, event.reason);
    try {
      Receive(found->second, event.packet);
    } catch (const DataError& error) {
      Log::Warning(fmt::format("Rooms: dropped client {}: {}", event.peer, error.what()));
      Remove(found->second, wire::Goodbye::brokeRules);
    }
  }

  void Receive(Client& client, const Bytes& packet) {
    wire::Message message = wire::Decode(packet);
    if (!wire::IsReliable(message)) {
      if (!client.appId || !client.streamed.Take(1, Now())) return;
    } else {
      Charge(client, 1, packet.size());
      if (client.appId.has_value() == std::holds_alternative<wire::Hello>(message)) {
        throw DataError("it must say hello first, and once");
      }
    }
    std::visit([&](auto& body) { On(client, std::move(body)); }, message);
  }

  void Charge(Client& client, double calls, std::size_t bytes) const {
    if (!client.calls.Take(calls, Now()) || !client.callBytes.Take(static_cast<double>(bytes), Now())) {
      throw DataError("it sends too much");
    }
  }

  void On(Client& client, wire::Hello hello) {
    if (hello.version != wire::kProtocolVersion) return Remove(client, wire::Goodbye::wrongVersion);
    client.appId = std::move(hello.appId);
    Send(client, wire::Welcome{Now(), TotalPlayers()});
  }

  void On(Client& client, wire::Ping ping) { Send(client, wire::Pong{ping.sentAt, Now(), TotalPlayers()}); }

  void On(Client& client, wire::JoinLobby request) {
    BeginEntry(client);
    client.lobby = std::move(request.lobby);
    wire::RoomList list{true, {}};
    for (const auto& [key, room] : rooms_) {
      if (Sees(client, key.first, room)) list.rooms.push_back(room.Listing());
    }
    Send(client, list);
  }

  void On(Client& client, wire::CreateRoom request) {
    BeginEntry(client);
    const RoomKey key{*client.appId, request.room.name};
    if (rooms_.contains(key)) return Send(client, wire::RoomRefused{wire::Refusal::nameTaken});
    if (rooms_.size() >= wire::kMaxRooms) return Send(client, wire::RoomRefused{wire::Refusal::tooManyRooms});
    if (!client.roomEntries.Take(1, Now())) return Send(client, wire::RoomRefused{kTooManyEntries});
    std::string nick = request.nick;
    RelayRoom& room = rooms_.try_emplace(key, host_, *clock_, std::move(request)).first->second;
    Enter(client, key.second, room, std::move(nick));
  }

  void On(Client& client, wire::JoinRoom request) {
    BeginEntry(client);
    const RoomKey key{*client.appId, request.name};
    const auto found = rooms_.find(key);
    const auto refusal =
        found == rooms_.end() ? wire::Refusal::noSuchRoom : found->second.Refuses(request.proof);
    if (refusal) return Send(client, wire::RoomRefused{*refusal});
    if (client.waitsFor != key) StopWaiting(client);
    // The connection's own allowance first, so that one that asks too often takes nothing of the room's.
    if (!client.roomEntries.Take(1, Now()) || !found->second.TakesNewcomer(client.peer, client.from)) {
      client.waitsFor = key;
      return Refuse(client, found->second);
    }
    Enter(client, request.name, found->second, std::move(request.nick));
  }

  /// A game drops a room that refused it from its list. This one is still there, and may keep a place for
  /// it soon, which it asks for again only while it sees the room.
  void Refuse(const Client& client, const RelayRoom& room) {
    Send(client, wire::RoomRefused{kTooManyEntries});
    if (Sees(client, *client.appId, room)) Send(client, wire::RoomList{false, {room.Listing()}});
  }

  void On(Client& client, wire::LeaveRoom) {
    Leave(client);
    client.lobby.reset();
    Send(client, wire::RoomLeft{});
  }

  template <class T>
  void On(Client& client, [[maybe_unused]] T message) {
    if constexpr (RoomMessage<T>) {
      if (client.room) client.room->Handle(client.actor, std::move(message));
    } else {
      throw DataError("it spoke as the relay");
    }
  }

  void BeginEntry(Client& client) const {
    if (client.room) throw DataError("it is in a room already");
    Charge(client, kEntryCost, 0);
  }

  void Enter(Client& client, const std::string& name, RelayRoom& room, std::string nick) {
    StopWaiting(client);
    client.lobby.reset();
    client.roomName = name;
    client.room = &room;
    client.actor = room.Enter(client.peer, client.from, std::move(nick));
    Announce(*client.appId, room);
  }

  /// A game waits for one room at a time, and one that waits no more must not keep others waiting.
  void StopWaiting(Client& client) {
    const auto key = std::exchange(client.waitsFor, std::nullopt);
    if (!key) return;
    if (const auto room = rooms_.find(*key); room != rooms_.end()) room->second.Forget(client.peer);
  }

  void Leave(Client& client) {
    RelayRoom* room = std::exchange(client.room, nullptr);
    if (!room) return;
    room->Leave(client.actor);
    Announce(*client.appId, *room);
    if (room->Empty()) rooms_.erase({*client.appId, client.roomName});
  }

  void Remove(Client& client, wire::Goodbye reason) {
    const wire::PeerId peer = client.peer;
    StopWaiting(client);
    Leave(client);
    host_.Drop(peer, reason);
    clients_.erase(peer);
  }

  /// A connection that never says hello would hold its place for ever.
  void DropMutes() {
    const double now = Now();
    for (auto next = clients_.begin(); next != clients_.end();) {
      Client& client = (next++)->second;
      if (!client.appId && now - client.connectedAt > kHelloSeconds)
        Remove(client, wire::Goodbye::brokeRules);
    }
  }

  static bool Sees(const Client& client, const std::string& appId, const RelayRoom& room) {
    return room.Visible() && client.lobby == room.Lobby() && client.appId == appId;
  }

  void Announce(const std::string& appId, const RelayRoom& room) {
    wire::Listing listing = room.Listing();
    listing.removed = room.Empty();
    const Bytes packet = wire::Encode(wire::RoomList{false, {std::move(listing)}});
    for (const auto& [peer, client] : clients_) {
      if (Sees(client, appId, room)) host_.Send(peer, packet, true);
    }
  }

  void Send(const Client& client, const wire::Message& message) {
    host_.Send(client.peer, wire::Encode(message), wire::IsReliable(message));
  }

  std::shared_ptr<const Clock> clock_;
  double startedAt_;
  wire::Host host_;
  std::unordered_map<wire::PeerId, Client> clients_;
  std::map<RoomKey, RelayRoom> rooms_;
};

Relay::Relay(const std::string& host, int port, std::shared_ptr<const Clock> clock)
    : sessions_(std::make_unique<Sessions>(ListenAddress(host, port), std::move(clock))) {}

Relay::~Relay() = default;

int Relay::Port() const {
  return sessions_->Host().Port();
}

void Relay::Pump() {
  sessions_->Pump();
}

void Relay::Start() {
  thread_ = std::jthread([this](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      sessions_->Host().WaitForPacket(kIdleWaitMilliseconds);
      Guarded("Relay", [this] { Pump(); });
    }
  });
}

}  // namespace zv
