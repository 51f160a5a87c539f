#pragma once

#include "gameplay/multiplayer/rooms/room_types.hpp"
#include "platform/realtime/realtime.hpp"

namespace zv {

/// What a listed room says about itself. Whoever made the room may have left anything out.
struct RoomProperties {
  /// Null when a property has the wrong type.
  static std::optional<RoomProperties> Read(const RoomListing& room);

  std::optional<std::string> map;
  std::optional<std::string> version;
  std::optional<bool> socialAutorized;
  std::optional<int> level;
  std::optional<int> roomType;
  std::optional<std::string> displayName;
  std::optional<std::string> password;
  std::optional<std::string> name;  ///< Only for the matchmaker's report, like `canConnect`.
  std::optional<bool> canConnect;
};

/// What rooms are matched against.
struct MatchProfile {
  static MatchProfile OfLocalPlayer();

  std::string version;
  bool signedIn = false;
  int experience = 0;
};

/// The options and properties of an online room that the local player opens.
RoomOptions NewRoomOptions(const std::string& map, RoomType type);

}  // namespace zv
