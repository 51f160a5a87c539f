/*
 * Works out where the player stands with each map from stored best times, ownership and catalogue
 * order. A map is completed once it has a time that counts, and the closed and opened states, the
 * section progress and the next map to open all build on that. Asking for a state can also write
 * to the inventory. The rest fetches records and player counts for display.
 */
#include "backend/social/board_catalogue.hpp"
#include "backend/social/social_api.hpp"
#include "economy/items/inventory.hpp"
#include "engine/core/text.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {
namespace {

/// 0 for a time that doesn't count.
float ScoreSeconds(std::int64_t milliseconds) {
  // Scores are stored in milliseconds: 12340 gives 12.34.
  return TimeCounts(milliseconds) ? static_cast<float>(milliseconds) / 1000 : 0;
}

}  // namespace

float MapsManager::GetMapBestTime(const std::string& id) {
  const auto best = SocialApiMain::GetLocalUserScore(id);
  return best ? ScoreSeconds(best->score) : 0;
}

std::string MapsManager::MapBestTimeFormated(float seconds) {
  return FormatNumber(seconds, "F") + " s";
}

std::string MapsManager::MapTimeShown(float seconds) {
  return seconds > 0 ? MapBestTimeFormated(seconds) : std::string(kNoTime);
}

MapProgresState MapsManager::GetMapProgressState(const std::string& id) {
  const bool completed = MapComleted(id);
  if (!CustomizationMain::ItemExist(id)) {
    const MapRecord map = MapsList::GetMap(id);
    // A map not yet owned stays closed if it is uncompleted and either unknown or both priced and
    // preceded by an uncompleted map. An OpenCost of 0 opens it at once.
    if (!completed && (!map || (map->OpenCost != 0 && !PreviousMapsCompleted(id))))
      return MapProgresState::closed;
    // From now on the map is owned and skips the check above, so it stays open even if the
    // catalogue later gains an uncompleted map before it.
    CustomizationMain::AddItem(id, 1, "", SavePriority::NotImportant);
  }
  return completed ? MapProgresState::completed : MapProgresState::opened;
}

std::vector<MapRecord> MapsManager::GetSectionPreviousMaps(const std::string& id) {
  const MapRecord map = MapsList::GetMap(id);
  std::vector<MapRecord> earlier = MapsList::Maps();
  // The null test comes first because the others read the map; for an unknown id it removes
  // everything, and the result is empty.
  std::erase_if(earlier, [&](const MapRecord& other) {
    return !map || !other->active() || other->sortID >= map->sortID ||
           !SectionsEquiavalent(*other, *map, true);
  });
  return earlier;
}

// Also true when there are no earlier maps, as for the first map of a section.
bool MapsManager::PreviousMapsCompleted(const std::string& id) {
  return std::ranges::all_of(GetSectionPreviousMaps(id),
                             [](const MapRecord& map) { return MapComleted(map->id); });
}

// The strict form depends on the order of its arguments: {easy} against {easy, vip} holds, the
// reverse doesn't. If `a` has no sections, strict is true and the other form false.
bool MapsManager::SectionsEquiavalent(const MapsSystem::MapInfo& a, const MapsSystem::MapInfo& b,
                                      bool strict) {
  const auto shared = [&](const std::string& section) { return b.BelongsTo(section); };
  return strict ? std::ranges::all_of(a.belongedSection(), shared)
                : std::ranges::any_of(a.belongedSection(), shared);
}

// Inactive maps are left out of both counts, so three completed out of four active ones give 0.75.
// A section without active maps gives 0.
float MapsManager::GetSectionProgress(const std::string& section) {
  int count = 0;
  int completed = 0;
  for (const MapRecord& map : MapsList::Maps()) {
    if (!map->active() || !map->BelongsTo(section)) continue;
    ++count;
    completed += GetMapProgressState(map->id) == MapProgresState::completed;
  }
  return count > 0 ? static_cast<float>(completed) / count : 0;
}

MapRecord MapsManager::GetPotentionalMapToOpen(const std::string& id) {
  const MapRecord base = MapsList::GetMap(id);
  if (!base) return nullptr;
  // Only the first closed map after this one is considered, and its sections must include all of
  // this map's.
  const auto candidate = std::ranges::find_if(MapsList::Maps(), [&](const MapRecord& map) {
    return map->active() && GetMapProgressState(map->id) == MapProgresState::closed &&
           map->sortID > base->sortID && SectionsEquiavalent(*base, *map, true);
  });
  if (candidate == MapsList::Maps().end()) return nullptr;
  std::vector<MapRecord> inTheWay = GetSectionPreviousMaps((*candidate)->id);
  // What remains are the uncompleted maps before the candidate, and this map must be the only one.
  // With maps 1, 2 and 3 in one section and only 1 completed, map 2 opens map 3; with 1
  // uncompleted as well, two are in the way and the answer is null. It is also null once this map
  // itself counts as completed.
  std::erase_if(inTheWay, [](const MapRecord& map) { return MapComleted(map->id); });
  return inTheWay.size() == 1 && inTheWay[0]->id == id ? *candidate : nullptr;
}

int MapsManager::GetMapCurrentPlayers(const std::string& id) {
  const auto& maps = MultiplierMainManager::MapsDictionary();
  const auto found = maps.find(id);
  // A map missing from the room list has no players.
  return found != maps.end() ? found->second.players : 0;
}

void MapsManager::ShowRecords(const std::string& id) {
  if (MapsList::GetMap(id)) SocialApiMain::ShowLeaderboard(id);
}

void MapsManager::TryGetMapWorldRecord(const std::string& id,
                                       std::function<void(const std::string&)> callback) {
  // For an id outside the catalogue the callback is never called.
  if (!MapsList::GetMap(id)) return;
  SocialApiMain::GetLeaderboardValues(
      id, LeaderboardTimeDeltaType::AllTime, 1, [id, callback](const auto& page) {
        const LeaderboardInfo* board = SocialDataBase::Find(id);
        // The page also carries the player's own position, which is used here to refresh the
        // board.
        if (page.status && board) lb_Main::UpdateUserPosInBoard(board->key, page.localUserPos);
        // An empty page or a failed status still answers, with the text of kNoTime.
        callback(MapTimeShown(page.status && !page.users.empty() ? ScoreSeconds(page.users[0].value) : 0));
      });
}

}  // namespace zv
