#pragma once

#include "gameplay/loot/loot_item.hpp"
#include "gameplay/multiplayer/record/room_record.hpp"

namespace zv {

/// Keeps the containers of a map the same for everyone in the room. The master refills them.
class LootManager : public Component, public IRoomUpdateListener {
 public:
  /// Shows how much of some items the player has collected on this map.
  struct DisplayInfo {
    std::vector<std::string> itemsIds;
    BoolEventGroup onDisplay;
    IntSceneEvent onDisplayAmmount;
  };

  /// Tells of one collection.
  struct LootCollectedEvent {
    StringSceneEventFormated playerNameEvent;
    StringSceneEventFormated itemNameEvent;
    StringSceneEventFormated ammountEvent;
    StringSceneEventFormated fullInfoEvent;  ///< With the player's name, the item's and the amount.

    void Invoke(int userId, const std::string& itemId, int amount) const;
  };

  std::vector<DisplayInfo> displays;
  std::vector<RoomType> controlledRoomTypes{RoomType::race, RoomType::standardMP, RoomType::offline};
  LootCollectedEvent onSomeLootCollected;  ///< By another player.
  LootCollectedEvent onSomeLootCollectedLocal;

  static LootManager* Instance();
  // For the containers. Without a manager, as in a picture of a map, these do nothing.
  static void Register(LootItem& item);
  /// The map's container of that id, or null. Every client of the room has the same ones.
  static const LootItem* Container(int id);
  /// Publishes the container's state to the room.
  static void UpdateItemState(const LootItem& item, const Object* collector = nullptr, int amount = 0);
  /// Gives the local player so many of the container's item.
  static void Grant(const LootItem& item, int amount);

  void ResetLootItems();
  void DisplayCollected() const;

  std::vector<RoomType> ControlledTypes() const override { return controlledRoomTypes; }
  void RoomInfoUpdated(const RoomUpdatesController::Info& info, bool firstInitialization) override;

 private:
  void OnStart() override;
  void OnFrame() override { CheckLootRespawn(); }
  void CheckLootRespawn();
  void ArmRespawnTimer();
  /// `news` when it changed just now, and was not only known before.
  void Receive(const ItemInfo& info, bool news);
  /// Whether the container held something as far as this client knew.
  bool KnewActive(int id) const;
  /// Tells of another player's collection.
  void Announce(const ItemInfo& info) const;

  std::map<int, Ref<LootItem>> items;
  std::map<int, ItemInfo> itemsInfoDictionary;
  std::map<std::string, std::int64_t> collectedDictionary;
  float lootRespawnTimer = 0;
  float lootForceRespawnTimer = 0;
};

}  // namespace zv
