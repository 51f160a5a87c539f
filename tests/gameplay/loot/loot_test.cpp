#include "economy/items/inventory.hpp"
#include "gameplay/loot/loot_manager.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

constexpr const char* kRules = R"(
type: LootSettings
lootRespawnCooldown: 1
lootForceRespawnCooldown: 100
spawnInfos:
  - {id: all, spawnMode: AllTogether, spawnLimitForPoint: 2, spawnItems: [{id: soft, probability: 1, ammountMax: 4}]}
  - {id: one, spawnMode: Random, spawnItems: [{id: soft, probability: 1, ammountMax: 1}]}
  - {id: queue, spawnMode: Queued, spawnItems: [{id: soft, probability: 1, ammountMax: 1}]}
  - {id: none, spawnMode: Random, generateMode: RandomNotExisted, checkingTypes: [skin],
     spawnItems: [{id: skin_default, probability: 1, ammountMax: 1}]}
)";

/// A map with three containers in each group, all empty, alone in an offline room.
class LootGroups : public testing::Test {
 protected:
  LootGroups() {
    Resources::Replace("LootSettings", CookData(kRules));
    CustomizationMain::AddItem("skin_default", 1, "skin", SavePriority::NoSync);
    Spawn("{name: Rooms, MultiplierMainManager: {}}");
    MultiplierMainManager::SetCurrentMode(RoomType::offline);
    MultiplierMainManager::TryFindAndConnectToRoom("map");
    Spawn("{name: Record, NetworkView: {viewId: 1}, RoomUpdatesController: {}}");
    Spawn("{name: Loot, LootManager: {}}");
    std::string groups;
    std::string containers;
    for (const char* group : {"all", "one", "queue", "none"}) {
      groups += fmt::format("{{id: {0}, spawnContainers: [{0}0, {0}1, {0}2]}},", group);
      for (int i = 0; i < 3; ++i) {
        containers +=
            fmt::format("{{name: {}{}, position: [{}, 0, 0], LootItem: {{UniqId: {}, isActive: false}}}},",
                        group, i, 3 * (containers.size() % 97), containers.size());
      }
    }
    Spawn(fmt::format("{{LootSpawnManager: {{lootSpawnInfos: [{}]}}, children: [{}]}}", groups, containers));
    game.Step(2);
  }

  static std::string Filled(const std::string& group) {
    std::string filled;
    for (int i = 0; i < 3; ++i)
      filled += Scenes::Find(group + std::to_string(i))->Get<LootItem>()->IsActive() ? "x" : ".";
    return filled;
  }

  static void Empty(const std::string& group) {
    for (int i = 0; i < 3; ++i) {
      auto* item = Scenes::Find(group + std::to_string(i))->Get<LootItem>();
      item->SetIsActive(false);
      LootManager::UpdateItemState(*item);
    }
  }

  TestGame game;
};

TEST_F(LootGroups, FillByTheirModes) {
  // The master fills every group once when the room's record comes.
  EXPECT_EQ(Filled("all"), "xxx");
  EXPECT_EQ(std::ranges::count(Filled("one"), 'x'), 1);
  EXPECT_EQ(Filled("queue"), "x..");
  EXPECT_EQ(Filled("none"), "...");  // The player has the only skin that it could draw.
  EXPECT_EQ(Scenes::Find("all0")->Get<LootItem>()->ammountMin, 4);

  // A random group never fills a full one. When all are full, no container of it can take an item, and
  // nothing happens.
  for (int refresh = 1; refresh <= 3; ++refresh) {
    LootSpawnManager::RefreshSpawn(false);
    EXPECT_EQ(std::ranges::count(Filled("one"), 'x'), std::min(refresh + 1, 3));
  }

  // Each refresh puts one more purse of the queue further on, and starts again after the last.
  std::vector<std::string> queue;
  for (int refresh = 0; refresh < 4; ++refresh) {
    Empty("queue");
    LootSpawnManager::RefreshSpawn(false);
    queue.push_back(Filled("queue"));
  }
  EXPECT_EQ(queue, (std::vector<std::string>{"x..", ".x.", "..x", "x.."}));

  // A container takes no more than its limit.
  for (int round = 0; round < 3; ++round) {
    Empty("all");
    LootSpawnManager::RefreshSpawn(false);
  }
  EXPECT_EQ(Filled("all"), "...");
  EXPECT_EQ(Scenes::Find("all1")->Get<LootItem>()->SpawnedItemsCount, 2);
}

}  // namespace
}  // namespace zv
