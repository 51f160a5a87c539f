#pragma once

#include "progression/maps/map_catalogue.hpp"

namespace zv {

class Object;
struct MarketItem;

enum class MapProgresState { closed, opened, completed };

/// Which maps "next" chooses among.
enum class NextMapGenerateType { OnlySameSection, CommonSection, All };

/// How a map is launched.
enum class MapLaunchType { singleplayer, multiplayer, raceMapSelect, raceMapJoin };

/// The rules on maps: their states, their launch, and what a finish is worth.
class MapsManager {
 public:
  /// The result of one finish.
  struct MapFinishInfo {
    bool firstFinish = false;
    std::string bestTime;
    std::vector<RewardInfo> rewards;  ///< In the order they were granted; the experience is last.
  };

  // States (map_states.cpp).
  /// In seconds; 0 when there is none, that is when the stored time doesn't count (`TimeCounts`).
  static float GetMapBestTime(const std::string& id);
  static std::string MapBestTimeFormated(float seconds);
  /// Stands for a time where there is none.
  static constexpr std::string_view kNoTime = "-.--";
  /// Whether a time as the screens show it is none.
  static bool NoTime(const std::string& shown) { return shown == kNoTime; }
  /// A time as the screens show it, from seconds that are 0 where there is none, as `GetMapBestTime` gives.
  static std::string MapTimeShown(float seconds);
  static bool MapComleted(const std::string& id) { return GetMapBestTime(id) > 0; }
  /// A map that is found to be open is recorded as owned.
  static MapProgresState GetMapProgressState(const std::string& id);
  static std::vector<MapRecord> GetSectionPreviousMaps(const std::string& id);
  static bool PreviousMapsCompleted(const std::string& id);
  /// Strict: every section of `a` is one of `b`. Otherwise: some section is.
  static bool SectionsEquiavalent(const MapsSystem::MapInfo& a, const MapsSystem::MapInfo& b, bool strict);
  /// The completed share, from 0 to 1.
  static float GetSectionProgress(const std::string& section);
  /// The closed map that a first finish of this one would open, or null.
  static MapRecord GetPotentionalMapToOpen(const std::string& id);
  static int GetMapCurrentPlayers(const std::string& id);
  /// Answers with the time as the screens show it, and not at all when the server doesn't.
  static void TryGetMapWorldRecord(const std::string& id, std::function<void(const std::string&)> callback);
  /// Opens the leaderboard window on the board of a map of the catalogue.
  static void ShowRecords(const std::string& id);

  /// Buys a closed map (map_unlock.cpp). A player who is short of coins is offered a pack, and `onFailed`
  /// hears only that they bought it.
  static void TryUnlockMap(const MapRecord& map, std::function<void(const MarketItem&)> onSuccess,
                           std::function<void(const MarketItem&)> onFailed);

  // The finish (map_finish.cpp).
  /// Reports a record, raises the experience and grants the rewards.
  static MapFinishInfo CalculateMapFinish(const std::string& id, float time);
  static std::vector<RewardInfo> CalculateMapRewards(const std::string& id, bool firstFinish, int nextExp);
  static MapRecord GenerateNextMap(NextMapGenerateType type) { return GenerateNextMap(LastMapName(), type); }
  static MapRecord GenerateNextMap(const std::string& id, NextMapGenerateType type);

  // The launch (map_launch.cpp).
  /// The map chosen last, or null.
  static MapRecord LastMapToLoad();
  static std::string LastMapName();
  /// The template of the loaded map; null when it came as a scene of its own.
  static Object* LastMap();
  static void LauncGame(const MapRecord& map, MapLaunchType mode);
  static void StartLoadingMap(const MapRecord& map);
  static void TryLoadMap() { TryLoadMap(LastMapName()); }
  static void TryLoadMap(const std::string& id);
  static bool IsSceneExists(std::string_view name);
};

}  // namespace zv
