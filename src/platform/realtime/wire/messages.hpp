#pragma once

#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/value.hpp"

// What games and the room relay say to each other. docs/protocols.md tells the story.
namespace zv::wire {

inline constexpr int kProtocolVersion = 1;
inline constexpr std::uint16_t kDefaultPort = 7480;

inline constexpr std::size_t kMaxNameBytes = 128;
inline constexpr std::size_t kMaxPropertyBytes = 256;
inline constexpr std::size_t kMaxProperties = 16;
inline constexpr std::size_t kMaxRooms = 256;
inline constexpr std::size_t kMaxRoomPlayers = 255;
inline constexpr std::size_t kMaxObjectsPerPlayer = 32;
inline constexpr std::size_t kMaxVoiceBytes = 400;
inline constexpr std::size_t kMaxRequestBytes = 256 * 1024;     ///< From a game.
inline constexpr std::size_t kMaxReplyBytes = 4 * 1024 * 1024;  ///< From the relay.
inline constexpr float kMaxCoordinate = 1e7f;

/// A view id is its owner's actor number times this, plus a serial number. Actor 0 is the scene.
inline constexpr int kViewsPerActor = 100'000;
inline constexpr int kMaxActor = 20'000;
inline constexpr int OwnerOfView(int view) {
  return view / kViewsPerActor;
}

/// The room property that locks a room; see password.hpp.
inline constexpr const char* kPasswordProperty = "Password";

/// A room as the lobby shows it.
struct Listing {
  std::string name;
  bool removed = false;
  bool open = true;
  bool visible = true;
  int players = 0;
  int maxPlayers = 0;  ///< No limit at 0.
  Value properties;    ///< A map of booleans, numbers and texts, or null when there are none.
};

/// A player in a room.
struct Member {
  int actor = 0;
  std::string nick;
};

/// Where an object is and where it looks.
struct Pose {
  Vec3 position{0};
  Quat rotation = kNoRotation;
  float pitch = 0;  ///< Of its head, in degrees.
};

/// Why a room could not be created or joined.
enum class Refusal { noSuchRoom = 1, roomFull, roomClosed, wrongPassword, nameTaken, tooManyRooms };
const char* Explain(Refusal refusal);

// From a game to the relay.

/// The first message of a connection. Games meet only those with the same application id.
struct Hello {
  int version = kProtocolVersion;
  std::string appId;
};
/// Asks for the relay's time.
struct Ping {
  double sentAt = 0;
};
/// Asks for a lobby's room list and its changes, until a room is entered.
struct JoinLobby {
  std::string lobby;
};
/// Makes a room and enters it as its master.
struct CreateRoom {
  std::string lobby;
  std::string nick;
  Listing room;
  std::vector<std::string> lobbyProperties;  ///< The properties that the lobby may show.
};
/// Enters a room by name.
struct JoinRoom {
  std::string name;
  std::string nick;
  std::string proof;
};
/// Always answered with RoomLeft.
struct LeaveRoom {};
/// Asks to take over from a master that has gone silent.
struct ClaimMaster {};

// From a game to its room. The relay fills in `sender`, whatever the game wrote there.

/// A remote call on a view.
struct Call {
  static constexpr int kOthers = 0;
  int sender = 0;
  int target = kOthers;  ///< Or one actor.
  int view = 0;
  std::string method;
  Value::List arguments;  ///< Plain values, and lists of them.
};
/// A new networked object.
struct Spawn {
  int view = 0;
  std::string templateName;
  Pose pose;
};
/// The end of a networked object.
struct Despawn {
  int view = 0;
};
/// An object's pose at a moment of the relay's time.
struct Move {
  int view = 0;
  std::uint32_t milliseconds = 0;  ///< Wraps round.
  Pose pose;
};
/// The master's sign of life.
struct Heartbeat {
  int sender = 0;
};
/// One coded frame of speech.
struct Voice {
  int sender = 0;
  std::uint16_t sequence = 0;
  std::string frame;
};

// From the relay to a game.

/// Answers Hello.
struct Welcome {
  double serverTime = 0;
  int totalPlayers = 0;
};
/// Answers Ping.
struct Pong {
  double sentAt = 0;
  double serverTime = 0;
  int totalPlayers = 0;
};
/// The whole list, which answers JoinLobby, or what has changed since.
struct RoomList {
  bool whole = false;
  std::vector<Listing> rooms;
};
/// Answers CreateRoom and JoinRoom.
struct RoomJoined {
  Listing room;
  int actor = 0;
  int master = 0;
  std::vector<Member> members;
  std::vector<Spawn> objects;
};
/// Answers CreateRoom and JoinRoom.
struct RoomRefused {
  Refusal reason = Refusal::noSuchRoom;
};
/// Answers LeaveRoom.
struct RoomLeft {};
/// Another player came in.
struct PlayerEntered {
  Member member;
};
/// Another player is gone, and so are the objects that it spawned.
struct PlayerLeft {
  int actor = 0;
};
/// The room has another master.
struct MasterSwitched {
  int actor = 0;
};

/// A message's place in this list is its first byte on the wire: add new ones at the end.
using Message = std::variant<Hello, Ping, JoinLobby, CreateRoom, JoinRoom, LeaveRoom, ClaimMaster, Call,
                             Spawn, Despawn, Move, Heartbeat, Voice, Welcome, Pong, RoomList, RoomJoined,
                             RoomRefused, RoomLeft, PlayerEntered, PlayerLeft, MasterSwitched>;

/// Messages that are soon out of date travel unreliably; all others arrive, and in order.
bool IsReliable(const Message& message);

// Both check every field against its range, and throw DataError.
Bytes Encode(const Message& message);
Message Decode(std::span<const std::uint8_t> packet);

/// At most `maxBytes` of a text, cut between characters.
std::string Clip(std::string_view text, std::size_t maxBytes);

}  // namespace zv::wire
