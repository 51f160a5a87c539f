#pragma once

#include "gameplay/multiplayer/rooms/room_manager.hpp"

namespace zv {

/// Writes a line about the lobby's rooms to the log. Others make and change those rooms as they like, so
/// such lines are held to a few a second, which keeps the player's own lines in the capped file.
void LogTheList(const std::string& line);

/// What outlives the room manager's component. Only the manager's own files and its matchmaking include
/// this.
struct RoomManagerState {
  MultiplierDelegate successEvent;
  MultiplierDelegate failedEvent;
  std::function<void()> onReconnectToLobby;
  RoomType currentMode = RoomType::standardMP;
  bool spectatorModeEnabled = false;
  bool recieveRpcAllowed = true;

  ListenerList<IMultiplierListener> listeners;
  ListenerList<ILobyListener> lobyListeners;

  std::map<std::string, RoomListing> rooms;  ///< Those that are open and visible.
  std::vector<std::shared_ptr<RaceRoomInfo>> raceRoomsList;
  std::map<std::string, MultiplierSystem::MapInfo> mapsDictionary;

  /// Seconds since the master was heard. The first room of a launch gives it a long grace.
  float masterTimer = -15;
  std::vector<Ref<Object>> localInstances;
};

}  // namespace zv
