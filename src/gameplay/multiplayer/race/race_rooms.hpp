#pragma once

#include "gameplay/multiplayer/rooms/room_types.hpp"
#include "progression/menu/map_tiles.hpp"

namespace zv {

/// Lists the lobby's race rooms in the menu, and checks the player's RaceChoice before its map is loaded.
class RaceRoomsManager : public SectionFilterManager {
 public:
  // After a section was built: it is empty, or it is not.
  Event<> noRoomsEvent;
  Event<> noRoomsEventOff;
  Ref<Text> totalPlayersAmmount;
  Ref<Text> openRoomsPlayersAmmount;
  Ref<Text> privateRoomsPlayersAmmount;

  /// A wrong password or an empty name gets a pop-up instead.
  static void TryLaunch(const std::string& mapId, const std::function<void()>& onSuccess);
  /// Chooses an open room on a map that is in all those sections, or else prepares a new one.
  static void TryLaunchRandom(const std::function<void(bool found, const MapRecord& map)>& onSuccess,
                              const std::vector<std::string>& mapSections);
  static void LaunchError(const std::string& reason);

  /// "private" has the rooms with a password; every other section has the open ones.
  ListItems GetSectionItems(const std::string& sectionID) override;

 private:
  void OnFrame() override;

  std::optional<std::vector<std::string>> listedRooms_;
};

/// The tile of one race room.
class RaceUIBlock : public MapBlock {
 public:
  Ref<Text> roomNameField;
  Ref<Object> passwordMarker;  ///< Shown for a room that has one.
  std::shared_ptr<RaceRoomInfo> roomInfo;

  /// Takes a RaceRoomInfo.
  void GenerateUI(const ListItem& info) override;
  void SelectThis() override;

 protected:
  void OnFrame() override;
};

}  // namespace zv
