#pragma once

#include "foundation/assets/section_item.hpp"

namespace zv {

/// Which containers of a group one refresh fills.
enum class SpawnMode { AllTogether, Random, Queued };
/// Whether items that the player owns may be drawn.
enum class GenerateMode { Random, RandomNotExisted };
/// Where a group's items come from: its own list, the catalogue or the case drop table.
enum class GenerateStorage { CurrentInfoList, DataBase, RouletteDataBase };

/// One weighted entry of a draw.
struct SpawnItemInfo {
  std::string id;
  int probability = 0;
  int ammountMin = 0;
  int ammountMax = 0;

  int Probability() const { return probability; }
};

/// The rule of one spawn group.
struct SpawnInfo {
  std::string id;
  int spawnLimitForPoint = 0;  ///< How many items one container shows in a run; no limit at 0.
  std::vector<SectionItemType> checkingTypes;
  std::vector<SpawnItemInfo> spawnItems;
  SpawnMode spawnMode = SpawnMode::AllTogether;
  GenerateMode generateMode = GenerateMode::Random;
  GenerateStorage generateStorage = GenerateStorage::CurrentInfoList;

  /// Null when there is nothing to draw.
  std::optional<SpawnItemInfo> GenerateRandomItem() const;
};

/// How pick-ups are refilled. The server's copy replaces it whole.
class LootSettings : public SortedScriptable {
 public:
  float lootRespawnCooldown = 0;       ///< Seconds from a collection to the next refill.
  float lootForceRespawnCooldown = 0;  ///< Seconds between complete refills.
  std::vector<SpawnInfo> spawnInfos;

  static const LootSettings& Storage();
  static float LootRespawnCooldown() { return Storage().lootRespawnCooldown; }
  static float LootForceRespawnCooldown() { return Storage().lootForceRespawnCooldown; }
  /// Null when there is none.
  static const SpawnInfo* GetSpawnInfo(std::string_view id);

  void CompareLocalAndRemoteData(const SortedScriptable& remote) override;
};

}  // namespace zv
