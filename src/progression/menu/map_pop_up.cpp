/*
 * Fills the pop-up of one map from values that UpdateFunctionality takes by position, and keeps
 * the map so that the leaderboard button can use it later. Several parts are filled only if the
 * scene has set their fields, which lets one class serve both the plain and the race pop-up. A
 * room's entered name and password aren't kept here but go to RaceChoice::Current().
 */
#include "progression/menu/map_pop_up.hpp"

#include "engine/core/describe.hpp"
#include "gameplay/multiplayer/rooms/room_types.hpp"
#include "progression/rank/ranks.hpp"

namespace zv {

void MapInfoPopUP::UpdateFunctionality(const Args& infos) {
  if (infos.empty()) return;
  // The casts need exactly these types, and at() throws when the progress is missing; only the
  // room may be left out.
  localInfo = std::any_cast<MapRecord>(infos.at(0));
  const auto progress = std::any_cast<MapProgresState>(infos.at(1));
  const Args room = infos.size() > 2 ? std::any_cast<Args>(infos[2]) : Args();

  if (roomDisplayName) ShowRoom(room);
  // Hidden first, since ShowState turns it on only for a completed map and doesn't run at all for
  // an existing room.
  comletedIcon->object->SetActive(false);
  mapIcon->UpdateIcon(localInfo->iconGenerateType(), localInfo->iconType(), localInfo->iconName());
  if (descriptionField) descriptionField->text = localInfo->description();
  if (bestScoreField) ShowRecords();
  if (room.empty()) ShowState(progress);
  if (!rewardsDisplay) return;
  // Any state but completed counts as a first finish, a closed map included.
  const bool firstFinish = progress != MapProgresState::completed;
  rewardsDisplay->UpdateDisplay(
      MapsManager::CalculateMapRewards(localInfo->id, firstFinish, RanksManager::CurrentExp() + 1));
}

void MapInfoPopUP::ShowRoom(const Args& room) const {
  // Both are cleared before the early return, so that creating a room doesn't start with what was
  // entered for an earlier one.
  UpdateRoomName("");
  UpdateRoomPassword("");
  if (room.empty()) return;
  roomDisplayName->readOnly = true;
  roomDisplayName->text = ToText(room.at(0));
  roomPasswordField->SetActive(!ToText(room.at(1)).empty());
}

void MapInfoPopUP::ShowRecords() {
  const float best = MapsManager::GetMapBestTime(localInfo->id);
  // Until the record comes, the best time is shown as it is stored.
  const std::string stored = best > 0 ? ToText(best) : std::string(MapsManager::kNoTime);
  bestScoreField->text = "Personal Best: " + stored + "\nWorld Record:...";
  // Rewrites both lines, not only the record, with the best time that was read when the request
  // was made.
  const auto show = [this, best](const std::string& record) {
    bestScoreField->text = "Personal Best: " + MapsManager::MapTimeShown(best) + "\nWorld Record: " + record;
  };
  MapsManager::TryGetMapWorldRecord(localInfo->id, Bind(this, show));
}

void MapInfoPopUP::ShowState(MapProgresState progress) const {
  // Set either way, so that an open map also switches off a lock that was showing.
  for (const auto& renderer : lockedRenderers) renderer->SetActive(progress == MapProgresState::closed);
  if (progress == MapProgresState::completed) {
    comletedIcon->object->SetActive(true);
    comletedIcon->SetSprite(IconsLoader::GetIcon(IconType::UIElements, "comleted_icon"));
  } else if (progress == MapProgresState::closed) {
    lockedIcon->SetSprite(IconsLoader::GetIcon(IconType::UIElements, "lock_map_icon"));
  }
}

void MapInfoPopUP::TryShowLeaderboard() const {
  if (localInfo) MapsManager::ShowRecords(localInfo->id);
}

void MapInfoPopUP::UpdateRoomName(const std::string& name) {
  RaceChoice::Current().enteredRoomName = name;
}

void MapInfoPopUP::UpdateRoomPassword(const std::string& password) {
  RaceChoice::Current().enteredRoomPassword = password;
}

ZV_DESCRIBE(MapInfoPopUP, InfoPopUP) {
  ZV_FIELDS(mapIcon, comletedIcon, lockedIcon, lockedRenderers, descriptionField, bestScoreField,
            rewardsDisplay, roomDisplayName, roomPasswordField);
  ZV_OPERATIONS(TryShowLeaderboard, UpdateRoomName, UpdateRoomPassword);
}

}  // namespace zv
