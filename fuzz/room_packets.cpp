// Packets from the network, as the relay and the games read them: any bytes decode to a message or
// are refused with DataError, a decoded message can be passed on, and a room takes whatever its
// players send without breaking.
#include <memory>

#include "platform/realtime/wire/host.hpp"
#include "server/rooms/room.hpp"

namespace {

using namespace zv;

constexpr int kPlayers = 3;

struct Relay {
  SteppedClock clock;
  wire::Host host{clock, wire::Address{.ip = 0x0100007f, .port = 0}, 8};
};

template <class T>
concept RoomMessage = requires(RelayRoom& room, T message) {
  room.Handle(0, message);
};

void Feed(RelayRoom& room, int actor, wire::Message message) {
  std::visit(
      [&](auto& body) {
        if constexpr (RoomMessage<std::decay_t<decltype(body)>>) room.Handle(actor, std::move(body));
      },
      message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Relay relay;
  RelayRoom room(relay.host, relay.clock,
                 wire::CreateRoom{.lobby = "MainLobby", .nick = "master", .room = {.name = "room_1"}});
  for (int actor = 1; actor <= kPlayers; ++actor) room.Enter(static_cast<wire::PeerId>(actor), {}, "player");

  // Each packet: one byte that names its sender, two of length, then the packet itself.
  for (std::size_t at = 0; at + 3 <= size;) {
    const int actor = 1 + data[at] % kPlayers;
    const std::size_t length = std::min<std::size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    const std::span packet(data + at + 3, length);
    at += 3 + length;
    try {
      wire::Message message = wire::Decode(packet);
      // Rounding may move a value once, so only the bytes written a second time must stay.
      const Bytes again = wire::Encode(wire::Decode(wire::Encode(message)));
      if (wire::Encode(wire::Decode(again)) != again) __builtin_trap();
      Feed(room, actor, std::move(message));
    } catch (const DataError&) {
    }
    relay.clock.Advance(0.05);
  }
  return 0;
}
