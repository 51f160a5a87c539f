#pragma once

#include <map>

#include "gameplay/multiplayer/rooms/room_types.hpp"
#include "platform/realtime/network_view.hpp"

namespace zv {

struct mm_RoomClass;

/// Hears true when the lobby is reached, or the name of the disconnect's cause as a std::string.
using MultiplierDelegate = std::function<void(const std::any&)>;

/// The game's one door to rooms: it connects, knows the lobby, finds a room for each run, falls back to
/// playing alone, and replaces a master that has gone silent.
class MultiplierMainManager : public Component, public RealtimeListener {
 public:
  static constexpr const char* typed_Lobby = "MainLobby";

  /// Where a player goes when no room is to be had.
  std::string baseSceneName = "Menu";
  /// How long the master may be silent, in seconds.
  float MasterTTL = 1.5f;

  static MultiplierMainManager* Instance();

  /// The type of the next or current run's room.
  static RoomType CurrentMode();
  static void SetCurrentMode(RoomType mode);
  /// Whether a listener of these room types is concerned now.
  static bool CurrentModeIsOneOf(const std::vector<RoomType>& types);
  /// The local player joins to watch.
  static bool& spectatorModeEnabled();
  /// While false, the room's shared record takes no calls.
  static bool& RecieveRpcAllowed();

  /// A listener that comes after the room was joined is told at once, whatever types it serves.
  static void RegisterListener(Ref<IMultiplierListener> listener);
  static void RegisterLobyListener(Ref<ILobyListener> listener);

  // The lobby, as last heard.
  static const std::map<std::string, RoomListing>& RoomsArray();
  static const std::vector<std::shared_ptr<RaceRoomInfo>>& RaceRoomsList();
  static const std::map<std::string, MultiplierSystem::MapInfo>& MapsDictionary();
  /// In open race rooms for 1, in those with a password for 2, otherwise in all.
  static int RacePlayersCount(int type);
  /// In standard rooms.
  static int FilteredPlayersCount();
  static int TotalPlayers();

  // The connection.
  static void ConnectToLobby(MultiplierDelegate onSuccess, MultiplierDelegate onFailed);
  /// Runs `onReconnect` in the lobby, or offline once that has taken too long.
  static void ConnectToLobby(std::function<void()> onReconnect);
  /// The same, from inside a room.
  static void ReconectToLobby(std::function<void()> onReconnect);
  static void Disconnect();

  // The room.
  /// Gets a room of the current mode for a run on that map.
  static void TryFindAndConnectToRoom(std::string map);
  static void LeaveRoom();
  static std::string GenerateRoomId(const std::string& prefix);
  /// Loads the run's scenes again as they were loaded: "Main" alone, or on top of the map's own scene.
  static void ReloadRun();
  static bool IsInRoom();
  static bool IsMaster();
  static UserInfo Master();
  static UserInfo LocalUser();
  /// Inside a remote call, who made it.
  static UserInfo Sender();
  /// The name that the room gave that player: on one line, and no longer than a nick may be. Null when the
  /// room doesn't know the player.
  static const std::string* NickOf(int actor);
  /// Gives each entry (an `id` and a `name`, as another game wrote them) the name that the room gave that
  /// player. One that the room doesn't know, or no longer knows, keeps the name that it has in `known`, which
  /// came this way too, or gets none: whatever another game writes for a player, it names nobody.
  template <class Entry>
  static void TakeRoomNames(std::vector<Entry>& entries, const std::vector<Entry>& known);
  static int CurrentRoomPlayers();

  // Networked objects.
  static Object* MPInstantiate(const std::string& templateName, Vec3 position, Quat rotation, int group = 0);
  static void MPDestroy(Object* target);
  /// Null, with an error in the log, when the object has none.
  static NetworkView* GetView(const Object* target);
  static bool IsMine(const Object* target);
  /// Whether this client spawned the object in the current room.
  static bool IsInstanceSource(const Object* target);
  static void SendRPC(const Object* target, const std::string& methodName, RpcTarget targets,
                      Value::List parameters = {});
  static void SendRPC(const Object* target, const std::string& methodName, const RoomPlayer& targetPlayer,
                      Value::List parameters = {});

 protected:
  void OnCreate() override;
  void OnFrame() override { MasterTest(); }

 private:
  void OnConnectedToMaster() override;
  void OnDisconnected(DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnLeftLobby() override;
  void OnRoomListUpdate(const std::vector<RoomListing>& changes) override;
  void OnJoinedRoom() override;
  void OnCreateRoomFailed(std::int16_t code, const std::string& message) override;
  void OnJoinRoomFailed(std::int16_t code, const std::string& message) override;
  void OnPlayerEnteredRoom(const RoomPlayer& player) override;
  void OnPlayerLeftRoom(const RoomPlayer& player) override;
  void OnMasterClientSwitched(const RoomPlayer& master) override;

  static void StartCheckRoutine(const std::any& ignored);
  Routine CheckLeave();
  Routine LobbyWaiting();
  void SearchSoon();
  void TryToFindRoom();
  void MatchMakingResponse(const mm_RoomClass& roomClass);
  void JoinListedRoom(const RoomListing& room);
  void CreateRoomFor(const std::string& map);
  void GenerateOflineRoom();
  void ConnecetionErrorMessage(const std::string& error);

  void MasterTest();
  static int FindNewMaster();
  static void MasterOnline();
  static void RealtimeEventReceived(int sender);

  RoutineHandle watchdog_;
  RoutineHandle search_;
  std::string map_;
  std::string lastRoonName_;   ///< The room that was last asked for, until it is joined.
  bool awaitingRoom_ = false;  ///< A run waits for the relay to join or create its room.
};

template <class Entry>
void MultiplierMainManager::TakeRoomNames(std::vector<Entry>& entries, const std::vector<Entry>& known) {
  for (Entry& entry : entries) {
    const auto had = std::ranges::find(known, entry.id, &Entry::id);
    const std::string* nick = NickOf(entry.id);
    entry.name = nick ? *nick : had != known.end() ? had->name : std::string();
  }
}

}  // namespace zv
