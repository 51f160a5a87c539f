#pragma once

#include "engine/physics/collider.hpp"
#include "foundation/assets/icons.hpp"
#include "foundation/events/event_blocks.hpp"
#include "gameplay/loot/loot_settings.hpp"
#include "gameplay/multiplayer/rooms/runner_reach.hpp"

namespace zv {

/// The state of a container, as the players of a room share it.
struct ItemInfo {
  int id = 0;
  std::string itemId;
  int ammountMin = 0;
  int ammountMax = 0;
  bool isActive = false;
  bool isAvailable = false;
  int collectedAmmount = 0;
  int collectedUserId = -1;
};

/// A container on a map. A player who runs into it takes what it holds.
class LootItem : public Component, public TriggerListener {
 public:
  static constexpr int kPlayerLayer = kRunnerLayer;

  int UniqId = 0;
  std::string itemId;
  int ammountMin = 0;
  int ammountMax = 0;                             ///< Never reached, unless it equals the minimum.
  std::vector<int> activatorsMask{kPlayerLayer};  ///< The layers that empty it.
  std::vector<int> collectorMask{kPlayerLayer};   ///< The layers that get the item, when they are ours.
  bool isActive = true;
  bool isAvailable = true;  ///< Its group may fill it.
  int SpawnedItemsCount = 0;
  BoolEventGroup onActivated;
  StringSceneEventFormated onSpawnItem;
  StringSceneEvent onCollect;
  // It tilts when a player lingers in it while it is empty.
  float rotateTimer = 5;
  Vec3 rotationTarget{1};
  float rotationSpeed = 5;

  bool IsActive() const { return isActive; }
  void SetIsActive(bool active);
  bool Available() const { return isAvailable && !isActive; }
  void ResetItem() { SetIsActive(true); }
  ItemInfo State() const { return {UniqId, itemId, ammountMin, ammountMax, isActive, isAvailable}; }
  void Apply(const ItemInfo& info);
  /// Whether a runner of that player, where this game shows it or last heard of it, can have been in the
  /// zone while the news of its touch came here.
  bool WithinReachOf(int actor) const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void OnStart() override;
  void OnFrame() override;

  Vec3 startRotation_{0};
  float timeInZone_ = 0;
  bool inZone_ = false;
};

/// The spawn groups of a map.
class LootSpawnManager : public Component {
 public:
  /// Containers that are filled by one rule of LootSettings.
  struct LootSpawnInfo {
    std::string id;
    std::vector<Ref<LootItem>> spawnContainers;
  };

  std::vector<LootSpawnInfo> lootSpawnInfos;

  /// With `force`, every container is emptied first. Does nothing on a map without groups.
  static void RefreshSpawn(bool force);
};

/// Loads the icon of a container's item, and turns it towards the camera.
class LootIconLoader : public Component {
 public:
  SpriteSceneEvent onIconLoad;
  bool lookAtUserCamera = true;

  void Load(const std::string& itemId) const;

 private:
  void OnFrame() override;
};

}  // namespace zv
