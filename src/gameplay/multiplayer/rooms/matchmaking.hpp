#pragma once

#include "gameplay/multiplayer/rooms/room_properties.hpp"

namespace zv {

/// How one room suits the local player.
enum class RoomCheckCode {
  Success,
  NoPlayers,
  IsFull,
  DifferentVersion,
  NoVersionInfo,
  DifferentAuthorizedState,
  SoloPlayerRoom,
  NotAvailableRoomLevel,
};

/// The asset "MatchMakingParametersAsset".
struct mm_Parameters {
  int LevelSpread = 2;     ///< How far the player's experience may be from a room's level.
  int SoloPlayMaxLvl = 3;  ///< Up to this experience a player always gets a new room.
  std::vector<RoomCheckCode> joinRoomIgnoreCodes;     ///< These keep a room from being joined.
  std::vector<RoomCheckCode> displayRoomIgnoreCodes;  ///< These keep it out of the menu's counts and lists.
};

/// The matchmaker's answer.
struct mm_RoomClass {
  std::optional<RoomListing> Room;  ///< Null when a new room is to be created.
  std::string Map;
};

/// Rates a room by the first test that it fails.
RoomCheckCode RateRoom(const RoomListing& room, const RoomProperties& properties, const MatchProfile& player,
                       const mm_Parameters& parameters);

/// Picks a room from the lobby's cached list.
class mm_Main {
 public:
  using ResponseDelegate = std::function<void(const mm_RoomClass&)>;

  /// The state of a search.
  struct FindingProcessDataCass {
    bool InProcess = false;
    bool FindNext = false;  ///< Search again after a check join.
    std::string TargetMap;
    ResponseDelegate del;
    std::string id;  ///< The wanted room's name; any when empty.
    int roomType = 0;
    mm_RoomClass CheckRoomClass;
    std::vector<RoomListing> ExceptionsList;  ///< Never picked in this search.
  };

  static FindingProcessDataCass& FindingProcessData();
  /// The defaults when the asset is missing.
  static const mm_Parameters& Parameters();

  /// Answers exactly once, before it returns. An empty map or room name stands for any.
  static void GetRoom(std::string map, ResponseDelegate callback, std::string roomName, int roomType);
  static void GetRoom(ResponseDelegate callback) { GetRoom("", std::move(callback), "", 0); }
  static RoomCheckCode CheckRoomForConnect(const RoomListing& room);
  static mm_RoomClass GenerateNewRoom(const std::string& map);
  /// Reports to analytics why none of the listed rooms would do.
  static void NoSelectRoomLog(const std::vector<RoomListing>& candidates, int playerLevel,
                              const std::string& map);

  /// Joins a room to have a look at it; RoomFinded then ends the search or repeats it.
  static void ConnectToRoomForCheck(const mm_RoomClass& roomClass);
  static void RoomFinded();
};

}  // namespace zv
