#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zv {

/// How a run is played; also the number in the room property "RoomType".
enum class RoomType { standardMP, race, offline };

/// A member of a room.
struct UserInfo {
  int id = 0;  ///< Its actor number.
  std::string name;
};

/// Questions about members.
class MultiplayerExtensions {
 public:
  static bool IsLocal(const UserInfo& user);
};

namespace MultiplierSystem {

/// How many play one map in standard rooms.
struct MapInfo {
  std::string id;
  int players = 0;
};

}  // namespace MultiplierSystem

/// A race room of the lobby.
struct RaceRoomInfo {
  std::string id;  ///< The room's name, by which it is joined.
  std::string mapId;
  std::string password;  ///< Empty for an open room, otherwise a salted hash.
  std::string displayName;
  int players = 0;

  /// An open room is matched by an empty text.
  bool PasswordMatches(std::string_view typed) const;
};

/// The race that the player has chosen in the menu, and that the next run joins or creates.
struct RaceChoice {
  static RaceChoice& Current();

  std::shared_ptr<RaceRoomInfo> targetRoomInfo;  ///< Null for a new room.
  std::string enteredRoomName;
  std::string enteredRoomPassword;
};

/// Hears of the room. The implementer is a component.
class IMultiplierListener {
 public:
  virtual ~IMultiplierListener() = default;
  /// The room types that it serves.
  virtual std::vector<RoomType> ControlledTypes() const = 0;
  virtual bool JoinSucceed() const = 0;
  /// Set to true when a room is joined: the listener starts its work here.
  virtual void SetJoinSucceed(bool value) = 0;
  /// Another player entered or left.
  virtual void MSPlayerConnectionChanged(const UserInfo& user, bool connected) = 0;
};

/// Hears of the lobby. The implementer is a component.
class ILobyListener {
 public:
  virtual ~ILobyListener() = default;
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  virtual void OnReceivedRoomListUpdate() {}
};

}  // namespace zv
