/*
 * Picks the item that a spawn group yields, by rules kept in the stored LootSettings. GetSpawnInfo
 * looks a rule up, then GenerateRandomItem gathers its candidates, removes owned ones if the rule
 * says so, and makes one weighted draw. The lookup goes through Storage, so it needs those
 * settings to be present.
 */
#include "gameplay/loot/loot_settings.hpp"

#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/drops.hpp"
#include "engine/core/describe.hpp"
#include "foundation/util/weighted_random.hpp"

namespace zv {
namespace {

std::vector<SpawnItemInfo> CandidatesOf(const SpawnInfo& rule) {
  // A rule's own list is taken as it stands; checkingTypes filters the other two sources only.
  if (rule.generateStorage == GenerateStorage::CurrentInfoList) return rule.spawnItems;
  const auto wanted = [&](SectionItemType type) { return std::ranges::count(rule.checkingTypes, type) > 0; };
  std::vector<SpawnItemInfo> candidates;
  if (rule.generateStorage == GenerateStorage::DataBase) {
    for (const auto& item : TotalItemsStorage::ActiveItems()) {
      // Equal weights: of 4 matching items each has one chance in 4, with an amount of 1.
      if (wanted(item->typeInfo)) candidates.push_back({item->id, 1, 1, 1});
    }
  } else {
    for (const DropContainer& drop : RouletteStorage::Items()) {
      if (drop.active() && wanted(drop.typeInfo()))
        candidates.push_back({drop.itemId, drop.dropProbability, 1, 1});
    }
  }
  return candidates;
}

}  // namespace

std::optional<SpawnItemInfo> SpawnInfo::GenerateRandomItem() const {
  std::vector<SpawnItemInfo> candidates = CandidatesOf(*this);
  // Removing owned items before the draw keeps the other weights in proportion: from 50, 30 and 20
  // with the first owned, the second has 30 chances in 50.
  if (generateMode == GenerateMode::RandomNotExisted) {
    const auto owned = CustomizationMain::GetItems(checkingTypes);
    std::erase_if(candidates,
                  [&](const SpawnItemInfo& item) { return std::ranges::count(owned, item.id) > 0; });
  }
  const int drawn = RndManager::GenerateIndex(candidates);
  return drawn >= 0 ? std::optional(candidates[drawn]) : std::nullopt;
}

const LootSettings& LootSettings::Storage() {
  const auto* storage = GetStorage<LootSettings>("LootSettings");
  if (!storage) ThrowNullRef(typeid(storage));
  return *storage;
}

// Of duplicate ids the first wins. The pointer leads into spawnInfos itself, so it must not
// outlive a replacement of the list.
const SpawnInfo* LootSettings::GetSpawnInfo(std::string_view id) {
  const auto& rules = Storage().spawnInfos;
  const auto found = std::ranges::find(rules, id, &SpawnInfo::id);
  return found != rules.end() ? &*found : nullptr;
}

void LootSettings::CompareLocalAndRemoteData(const SortedScriptable& remote) {
  *this = static_cast<const LootSettings&>(remote);
}

ZV_ENUM(SpawnMode, AllTogether, Random, Queued);
ZV_ENUM(GenerateMode, Random, RandomNotExisted);
ZV_ENUM(GenerateStorage, CurrentInfoList, DataBase, RouletteDataBase);

ZV_DESCRIBE(SpawnItemInfo) {
  type.Field("id", &SpawnItemInfo::id).Names("item");
  ZV_FIELDS(probability, ammountMin, ammountMax);
}

ZV_DESCRIBE(SpawnInfo) {
  ZV_FIELDS(id, spawnLimitForPoint, checkingTypes, spawnItems, spawnMode, generateMode, generateStorage);
}

ZV_DESCRIBE(LootSettings, SortedScriptable) {
  ZV_FIELDS(lootRespawnCooldown, lootForceRespawnCooldown, spawnInfos);
}

}  // namespace zv
