#pragma once

#include <optional>

#include "engine/core/signal.hpp"
#include "platform/realtime/wire/messages.hpp"

namespace zv {

class NetworkView;
class Object;

using RoomListing = wire::Listing;
using RoomPlayer = wire::Member;

/// Why the connection to the relay ended, or never came about.
enum class DisconnectCause { byRequest, serverUnreachable, timeout, byServer, wrongVersion, protocolError };

/// Who gets a remote call. This client, when it is among them, gets it at once.
enum class RpcTarget { others, all, master };

/// How a new room is set up.
struct RoomOptions {
  bool visible = true;
  bool open = true;
  std::uint8_t maxPlayers = 0;  ///< No limit at 0.
  Value properties;
  std::vector<std::string> lobbyProperties;  ///< Those that the lobby shows.
};

/// The room that this client is in.
struct CurrentRoom {
  std::string name;
  Value properties;
  /// By rising actor number. A nick here is on one line: the client drops the control characters in it, and
  /// the blanks at its ends, and folds each run of blanks into one.
  std::vector<RoomPlayer> players;
  int master = 0;

  const RoomPlayer* Find(int actor) const;
};

/// Hears what becomes of the connection, the lobby and the room.
class RealtimeListener {
 public:
  virtual ~RealtimeListener() = default;
  /// The relay takes requests: after connecting, and again after a room was left.
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause) {}
  /// The lobby's first room list has been reported by then.
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  /// The rooms that are new, changed or removed.
  virtual void OnRoomListUpdate(const std::vector<RoomListing>&) {}
  virtual void OnJoinedRoom() {}
  virtual void OnCreateRoomFailed(std::int16_t /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRoomFailed(std::int16_t /*code*/, const std::string& /*message*/) {}
  virtual void OnPlayerEnteredRoom(const RoomPlayer&) {}
  virtual void OnPlayerLeftRoom(const RoomPlayer&) {}
  /// When the master leaves, this comes before its OnPlayerLeftRoom.
  virtual void OnMasterClientSwitched(const RoomPlayer&) {}
};

/// Makes and removes the objects that are spawned by template name.
class SpawnPool {
 public:
  virtual ~SpawnPool() = default;
  /// The new object, still inactive; null when there is no such template.
  virtual Object* Instantiate(const std::string& templateId, Vec3 position, Quat rotation) = 0;
  virtual void Destroy(Object* object) = 0;
};

/// Where the client connects to.
struct RealtimeSettings {
  std::string appId;
  std::string serverAddress;  ///< "host:port".
  /// A reply that is due counts as background work, so that stepped time waits for the relay's thread.
  /// Off for a relay that is pumped between frames.
  bool awaitReplies = true;
};

/// The client of the room relay. In offline mode it runs a room of one by itself.
/// Listeners hear the relay in the `replies` phase; what needs no relay is reported at once.
class Realtime {
 public:
  static RealtimeSettings& Settings();
  static void AddListener(Ref<RealtimeListener> listener);
  static void RemoveListener(const RealtimeListener* listener);
  /// With the sender's actor number, for everything that comes in from a player of the room.
  static Signal<int>& EventReceived();

  // Connection.
  /// Ends offline mode and connects. Does nothing while connecting or connected.
  static void Connect();
  static void Disconnect();
  /// Switching it on closes a connection without a notice; switching it off leaves the offline room.
  static void SetOfflineMode(bool offline);
  static bool OfflineMode();
  /// Connected to the relay.
  static bool IsOnline();
  /// Online, or in offline mode.
  static bool IsConnected();
  /// Online, and not on the way into or out of a room.
  static bool IsReady();
  /// Everyone on the relay.
  static int TotalPlayers();
  /// The relay's time in seconds, the same on every client. It never goes back during a connection.
  static double ServerTime();
  /// On this connection, with all headers.
  static std::uint64_t BytesReceived();

  // Lobby and rooms. A request that can't be made now returns false, and nothing follows.
  static bool JoinLobby(const std::string& lobby);
  static bool InLobby();
  static bool CreateRoom(const std::string& name, const RoomOptions& options, const std::string& lobby);
  /// `proof` is for a locked room; see wire/password.hpp.
  static bool JoinRoom(const std::string& name, const std::string& proof = {});
  /// Also calls off a join that is on its way.
  static void LeaveRoom();
  /// Null outside a room.
  static const CurrentRoom* Room();
  static bool InRoom() { return Room() != nullptr; }

  // Players.
  /// Others see the name that was set when the room was entered.
  static void SetNickName(std::string_view name);
  /// When that player came into the room, by the game's clock that slow motion and pauses leave alone; none
  /// for one that was in it before this client, or is not in it.
  static std::optional<double> CameInAt(int actor);
  /// The actor number is that of the last room, and 0 before any.
  static RoomPlayer LocalPlayer();
  /// In offline mode the local player; online and outside a room, actor 0.
  static RoomPlayer MasterPlayer();
  static bool IsMaster();
  /// Asks to become the master. The relay agrees when the present one has gone silent.
  static void ClaimMaster();

  // Networked objects. Their templates have a NetworkView on the root.
  static SpawnPool& Pool();
  /// The default pool serves again once this one is destroyed.
  static void SetPool(Ref<SpawnPool> pool);
  /// Spawns the template for everyone in the room, late joiners too. Null, with an error, when it can't.
  static Object* Instantiate(const std::string& templateName, Vec3 position, Quat rotation);
  /// Only the owner may.
  static void Destroy(Object* object);
  static NetworkView* FindView(int viewId);

  // Remote calls: operations described with ZV_REMOTE_CALLS on the components beside a view.
  static void Call(NetworkView& view, const std::string& method, RpcTarget target,
                   Value::List arguments = {});
  static void Call(NetworkView& view, const std::string& method, int actor, Value::List arguments = {});
  /// Inside a remote call, who made it, as the relay vouches; otherwise the local player.
  static RoomPlayer Sender();
  static bool SentByMaster();

  // Voice frames, for platform/voice.
  static void SendVoice(std::uint16_t sequence, std::string frame);
  static Signal<const wire::Voice&>& VoiceReceived();
};

}  // namespace zv
