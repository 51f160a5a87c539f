/*
 * Turns the lobby's list of race rooms into menu sections and tiles, and settles which room the
 * player is about to enter. RaceChoice carries the decision: a selected tile or a random launch
 * writes it, and TryLaunch checks it before race mode is set and the caller's callback runs. The
 * list is read again every frame, since its entries are replaced with each update, so rooms are
 * matched by id.
 */
#include "gameplay/multiplayer/race/race_rooms.hpp"

#include "engine/core/describe.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "foundation/ui/text_tools.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"

namespace zv {

ZV_DESCRIBE(RaceRoomsManager, SectionFilterManager) {
  ZV_FIELDS(noRoomsEvent, noRoomsEventOff, totalPlayersAmmount, openRoomsPlayersAmmount,
            privateRoomsPlayersAmmount);
}

ZV_DESCRIBE(RaceUIBlock, MapBlock) {
  ZV_FIELDS(roomNameField, passwordMarker);
}

namespace {

using Room = std::shared_ptr<RaceRoomInfo>;

// An exclusive bound, as AnyOf's use of Range shows: the numbers run from 0 to 99998.
constexpr int kRaceNumbers = 99'999;

/// The lobby's present entry for a room; it makes new ones with every update.
Room LiveRoom(const std::string& id) {
  const auto& rooms = MultiplierMainManager::RaceRoomsList();
  const auto found = std::ranges::find(rooms, id, &RaceRoomInfo::id);
  return found == rooms.end() ? nullptr : *found;
}

template <class T>
const T& AnyOf(const std::vector<T>& choices) {
  // The list must not be empty, as there would be no valid index; TryLaunchRandom tests both of
  // its lists first.
  return choices[app().Rng().Range(0, static_cast<int>(choices.size()))];
}

}  // namespace

void RaceRoomsManager::TryLaunch(const std::string& /*mapId*/, const std::function<void()>& onSuccess) {
  const RaceChoice& choice = RaceChoice::Current();
  // A target room means joining it, so its password counts. Without one a new room is to be
  // opened, and only its name is checked.
  if (choice.targetRoomInfo && !choice.targetRoomInfo->PasswordMatches(choice.enteredRoomPassword))
    return LaunchError("Wrong password!");
  if (!choice.targetRoomInfo && choice.enteredRoomName.empty()) return LaunchError("Emty room name!");
  MultiplierMainManager::SetCurrentMode(RoomType::race);
  onSuccess();
}

void RaceRoomsManager::LaunchError(const std::string& reason) {
  const auto justClose = [] {};
  MessageManager::GenerateMessage("Error!", reason, {{.name = "Close", .isCloseButton = true}}, justClose, 0,
                                  "ErrorPopUp");
}

void RaceRoomsManager::TryLaunchRandom(const std::function<void(bool, const MapRecord&)>& onSuccess,
                                       const std::vector<std::string>& mapSections) {
  std::vector<MapRecord> maps = MapsList::Maps();
  // A map stays only if it belongs to every requested section; an empty list of sections keeps
  // them all.
  std::erase_if(maps, [&](const MapRecord& map) {
    return !std::ranges::all_of(mapSections, [&](const auto& section) { return map->BelongsTo(section); });
  });
  std::vector<Room> rooms = MultiplierMainManager::RaceRoomsList();
  std::erase_if(rooms, [&](const Room& room) {
    // Looks in the filtered maps, so a room without a password still drops out when its map is not
    // in the wanted sections.
    return !room->password.empty() || std::ranges::count(maps, MapsList::GetMap(room->mapId)) == 0;
  });

  MultiplierMainManager::SetCurrentMode(RoomType::race);
  if (maps.empty()) return onSuccess(false, nullptr);
  // The name also serves when the chosen room is gone by the time the map has loaded.
  RaceChoice& choice = RaceChoice::Current();
  choice = {rooms.empty() ? nullptr : AnyOf(rooms),
            "Vrel Race: #" + std::to_string(app().Rng().Range(0, kRaceNumbers)), ""};
  onSuccess(true, choice.targetRoomInfo ? MapsList::GetMap(choice.targetRoomInfo->mapId) : AnyOf(maps));
}

ListItems RaceRoomsManager::GetSectionItems(const std::string& sectionID) {
  std::vector<Room> rooms = MultiplierMainManager::RaceRoomsList();
  // The map's id is another player's word; a room on a map that this game lacks can't be played.
  std::erase_if(rooms, [&](const Room& room) {
    // For "private" the right side is true, so rooms with an empty password go; for any other
    // section it is false, and those with a password go.
    return room->password.empty() == (sectionID == "private") || !MapsList::GetMap(room->mapId);
  });
  (rooms.empty() ? noRoomsEvent : noRoomsEventOff).Invoke();
  return ToListItems(rooms);
}

void RaceRoomsManager::OnFrame() {
  // By id, not by number: one room can open in the same update in which another closes.
  const auto& rooms = MultiplierMainManager::RaceRoomsList();
  // The ids are compared in order, so a mere reordering also refreshes. Nothing is stored before
  // the first frame, which therefore refreshes even with no rooms.
  if (!listedRooms_ || !std::ranges::equal(*listedRooms_, rooms, {}, {}, &RaceRoomInfo::id)) {
    listedRooms_.emplace();
    for (const Room& room : rooms) listedRooms_->push_back(room->id);
    Refresh();
  }
  // The index passed to RacePlayersCount follows the order of the fields: 0 total, 1 open, 2
  // private.
  int kind = 0;
  for (Text* total : {totalPlayersAmmount, openRoomsPlayersAmmount, privateRoomsPlayersAmmount})
    UIExtensions::GenerateValue(total, static_cast<float>(MultiplierMainManager::RacePlayersCount(kind++)));
}

void RaceUIBlock::GenerateUI(const ListItem& info) {
  // The room may have closed since the list was built. Then roomInfo is null, and the tile neither
  // updates nor can be selected.
  roomInfo = LiveRoom(info.As<RaceRoomInfo>()->id);
  if (!roomInfo) return;
  roomNameField->text = roomInfo->displayName;
  if (passwordMarker) passwordMarker->SetActive(!roomInfo->password.empty());
  MapBlock::GenerateUI(MapsList::GetMap(roomInfo->mapId));
}

void RaceUIBlock::OnFrame() {
  if (!roomInfo) return;
  // Once the room is gone the last known entry stays, and with it the last player count.
  if (Room live = LiveRoom(roomInfo->id)) roomInfo = std::move(live);
  playersCount->text = std::to_string(roomInfo->players);
}

void RaceUIBlock::SelectThis() {
  if (!roomInfo) return;
  RaceChoice::Current().targetRoomInfo = roomInfo;
  GeneratePopUP(MapInfo, {roomInfo->displayName, roomInfo->password});
}

}  // namespace zv
