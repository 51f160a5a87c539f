#pragma once

#include "economy/items/rewards.hpp"
#include "foundation/assets/item_reference.hpp"

namespace zv {

namespace MapsSystem {

/// One map. Its `id` names its scene or object, its leaderboard and its inventory entry; its catalogue item
/// gives it a name, an icon and its difficulty sections.
struct MapInfo : SectionItemBase {
  std::vector<RewardInfo> FinishReward;
  int OpenCost = 0;        ///< In coins; at 0 the map is never closed.
  bool optimized = false;  ///< Light enough for the long render distance.
  float allottedFinsihTime = 0;
  bool OnTop = false;  ///< Pinned to the head of its list.

  /// "beginner", "easy", "medium", "hard" or else "vip".
  std::string Difficulty() const;
  bool BelongsTo(std::string_view section) const;
};

}  // namespace MapsSystem

using MapRecord = std::shared_ptr<const MapsSystem::MapInfo>;

/// The catalogue of maps.
class MapsList : public SortedScriptable {
 public:
  std::vector<MapRecord> maps;

  static MapsList& Storage();
  static const std::vector<MapRecord>& Maps() { return Storage().maps; }
  /// Null when there is none.
  static MapRecord GetMap(std::string_view id);

  void Sort() override { SortItems(maps); }

  // For those who tune the catalogue.
  /// Answers with one and a half times the middle value of the map's first board page.
  static void CalculateMapAlotted(const std::string& id, std::function<void(float)> callback);
  /// The usual finish reward of the first difficulty among the sections.
  static int GenerateDefaultCost(const std::vector<std::string>& sections, bool firstFinish);
};

}  // namespace zv
