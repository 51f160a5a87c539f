/*
 * Shares the state of every container with the room and times the refills. A local change goes
 * through UpdateItemState into itemsInfoDictionary and out as a package; a remote one arrives in
 * RoomInfoUpdated, and Receive checks it, stores it and applies it to the container. Containers
 * and records can come in either order, since Register applies a record that is already known.
 * Every client runs the two respawn timers, but only the master refills. Grant pays the local
 * player and keeps the totals that DisplayCollected shows.
 */
#include "gameplay/loot/loot_manager.hpp"

#include <fmt/format.h>

#include "economy/items/app_root.hpp"
#include "economy/items/catalogue.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/multiplayer/record/received_json.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {
namespace {

constexpr std::string_view kPackageName = "LootItem";

RoomUpdatesController::InfoPackage PackageOf(const ItemInfo& info) {
  return {fmt::format("{}_{}", kPackageName, info.id), JsonManager::ToJson(info)};
}

bool IsOffline() {
  return MultiplierMainManager::CurrentMode() == RoomType::offline;
}

/// An empty container need not name an item.
bool MakesSense(const ItemInfo& info) {
  const bool known = TotalItemsStorage::Find(info.itemId) || (!info.isActive && info.itemId.empty());
  // The amount is drawn between these two bounds, so they must not be negative or reversed.
  return known && info.ammountMin >= 0 && info.ammountMax >= info.ammountMin;
}

/// True in the frame after the timer has run out. A timer at exactly 0 is idle.
bool RunsOut(float& timer) {
  if (timer <= 0) return timer < 0;
  timer -= DeltaTime();
  // Landing on exactly 0 would look idle and the refill would be lost, so the timer is pushed
  // below it.
  if (timer == 0) timer = -DeltaTime();
  return false;
}

}  // namespace

void LootManager::LootCollectedEvent::Invoke(int userId, const std::string& itemId, int amount) const {
  const auto item = TotalItemsStorage::GetItem(itemId);
  if (!item) return;
  // Offline only fullInfoEvent fires, with an empty player name; the three single events need a
  // user of the room.
  if (IsOffline()) return fullInfoEvent.Invoke({std::string(), item->displayName, amount});
  const auto user = RoomUpdatesController::TryGetUserInfo(userId);
  if (!user) return;
  playerNameEvent.Invoke({user->name});
  itemNameEvent.Invoke({item->displayName});
  ammountEvent.Invoke({amount});
  fullInfoEvent.Invoke({user->name, item->displayName, amount});
}

LootManager* LootManager::Instance() {
  return FindInstance<LootManager>();
}

void LootManager::OnStart() {
  // The forced refill counts from the start, while lootRespawnTimer stays idle at 0 until
  // something is collected.
  lootForceRespawnTimer = LootSettings::LootForceRespawnCooldown();
  RoomUpdatesController::RegisterListener(this);
}

void LootManager::Register(LootItem& item) {
  LootManager* self = Instance();
  if (!self) return;
  // With a duplicate id the later container takes the place, and the earlier one gets no more
  // updates from the room.
  if (std::exchange(self->items[item.UniqId], &item)) {
    Debugger::Error(fmt::format("<LootManager> [Register] Two containers have the id {}", item.UniqId));
  }
  const auto known = self->itemsInfoDictionary.find(item.UniqId);
  if (known != self->itemsInfoDictionary.end()) item.Apply(known->second);
}

const LootItem* LootManager::Container(int id) {
  const LootManager* self = Instance();
  if (!self) return nullptr;
  const auto found = self->items.find(id);
  return found == self->items.end() ? nullptr : found->second.Get();
}

void LootManager::UpdateItemState(const LootItem& item, const Object* collector, int amount) {
  LootManager* self = Instance();
  if (!self) return;
  ItemInfo info = item.State();
  info.collectedAmmount = amount;
  // An id of -1 marks a change that is no collection, such as a refill, and Receive neither
  // announces it nor starts a timer for it.
  info.collectedUserId = collector ? RoomUpdatesController::TryGetUserId(collector) : -1;
  // Storing the state at once makes KnewActive answer false when a second report of the same
  // collection arrives, so it is announced once.
  self->itemsInfoDictionary[info.id] = info;
  RoomUpdatesController::UpdatePackage(PackageOf(info));
  if (!collector) return;
  if (IsOffline() || info.collectedUserId == MultiplierMainManager::LocalUser().id) {
    self->onSomeLootCollectedLocal.Invoke(info.collectedUserId, info.itemId, amount);
    self->ArmRespawnTimer();
  } else {
    // The master's copy of another's collection; whichever of the two comes second is no news.
    self->Announce(info);
  }
}

void LootManager::Grant(const LootItem& item, int amount) {
  LootManager* self = Instance();
  if (!self) return;
  SectionItemBase grant;
  grant.itemId = item.itemId;
  // The reward is given as an action text: an amount of 3 becomes "add;3".
  grant.action = fmt::format("add;{}", amount);
  MainVrelManager::ParseAction(grant, SavePriority::NotImportant);
  self->collectedDictionary[item.itemId] += amount;
  am_Stratum::Event("LootCollected_" + EnumName(MultiplierMainManager::CurrentMode()),
                    fmt::format("{}:{}", MapsManager::LastMapName(), item.UniqId),
                    fmt::format("{}:{}", item.itemId, amount));
}

// A player who comes into the room takes over the state of every container, so that it sees what the others
// see; after that, only what changed in each update. Collections from before it came are not news.
void LootManager::RoomInfoUpdated(const RoomUpdatesController::Info& info, bool firstInitialization) {
  // Goes through a copy, because Receive sets off events, and a handler that changes the packages
  // would otherwise upset the loop.
  for (const auto& package : std::vector(info.packages)) {
    const bool changed = package.updateCode == info.currentUpdateCode;
    if (!Contains(package.id, kPackageName) || !(changed || firstInitialization)) continue;
    if (const auto received = ReadReceived<ItemInfo>(kPackageName, package.value))
      Receive(*received, changed);
  }
  // Comes after the loop, so that the refill sees which containers the room already has filled. It
  // is not forced, so those keep their items.
  if (firstInitialization && MultiplierMainManager::IsMaster()) LootSpawnManager::RefreshSpawn(false);
}

void LootManager::Receive(const ItemInfo& info, bool news) {
  // A bad record is dropped before it can reach the dictionary or a container.
  if (!MakesSense(info))
    return LogMalformedRecord(kPackageName, DataError("an unknown item or a bad amount"));
  // A collection comes from its collector and from the master both: only the first empties the container.
  const bool emptied = KnewActive(info.id) && !info.isActive;
  itemsInfoDictionary[info.id] = info;
  if (const auto item = items.find(info.id); item != items.end() && item->second) item->second->Apply(info);
  if (!news || info.collectedUserId < 0) return;
  // Runs for the second report of a collection as well, which does no harm while the timer is
  // already running.
  ArmRespawnTimer();
  if (emptied) Announce(info);
}

bool LootManager::KnewActive(int id) const {
  // The record outranks the container, whose own flag counts only while no record of it exists.
  if (const auto known = itemsInfoDictionary.find(id); known != itemsInfoDictionary.end())
    return known->second.isActive;
  const auto item = items.find(id);
  return item != items.end() && item->second && item->second->IsActive();
}

void LootManager::Announce(const ItemInfo& info) const {
  const auto collector = RoomUpdatesController::TryGetUserInfo(info.collectedUserId);
  // The local player's own collection was already told through onSomeLootCollectedLocal.
  if (collector && !MultiplayerExtensions::IsLocal(*collector)) {
    onSomeLootCollected.Invoke(collector->id, info.itemId, info.collectedAmmount);
  }
}

void LootManager::ArmRespawnTimer() {
  // The first collection sets the time of the refill, and later ones do not put it off. With a
  // cooldown of 30 seconds, one at 0 and one at 20 still give a refill at about 30.
  if (lootRespawnTimer > 0) return;
  lootForceRespawnTimer = LootSettings::LootForceRespawnCooldown();
  lootRespawnTimer = LootSettings::LootRespawnCooldown();
}

void LootManager::CheckLootRespawn() {
  const auto refill = [this](bool force) {
    lootForceRespawnTimer = LootSettings::LootForceRespawnCooldown();
    // The timer is set again on every client, so one that becomes master later has it running.
    if (MultiplierMainManager::IsMaster()) LootSpawnManager::RefreshSpawn(force);
  };
  if (RunsOut(lootRespawnTimer)) {
    // RunsOut leaves the timer negative and would be true again in the next frame, so it is set
    // back to idle here. The refill then restarts the forced timer, which keeps both from firing
    // in one frame.
    lootRespawnTimer = 0;
    refill(false);
  }
  if (RunsOut(lootForceRespawnTimer)) refill(true);
}

void LootManager::ResetLootItems() {
  collectedDictionary.clear();
  itemsInfoDictionary.clear();
  if (!MultiplierMainManager::IsMaster()) return;
  std::vector<RoomUpdatesController::InfoPackage> packages;
  for (const auto& [id, item] : items) {
    // A container without an item is left alone: once active with an empty itemId, it would fail
    // MakesSense on the other clients.
    if (!item || item->itemId.empty()) continue;
    item->ResetItem();
    packages.push_back(PackageOf(item->State()));
  }
  // Sends all the containers in one update instead of one for each.
  RoomUpdatesController::UpdatePackages(std::move(packages));
}

void LootManager::DisplayCollected() const {
  for (const DisplayInfo& display : displays) {
    double sum = 0;
    for (const auto& [id, amount] : collectedDictionary)
      sum += std::ranges::count(display.itemsIds, id) * amount;
    display.onDisplay.Invoke(sum > 0);
    display.onDisplayAmmount.Invoke(RoundToInt(sum));
  }
}

ZV_DESCRIBE(LootManager::DisplayInfo) {
  type.Field("itemsIds", &LootManager::DisplayInfo::itemsIds).Names("item");
  ZV_FIELDS(onDisplay, onDisplayAmmount);
}

ZV_DESCRIBE(LootManager::LootCollectedEvent) {
  ZV_FIELDS(playerNameEvent, itemNameEvent, ammountEvent, fullInfoEvent);
}

ZV_DESCRIBE(LootManager, Component) {
  ZV_FIELDS(displays, controlledRoomTypes, onSomeLootCollected, onSomeLootCollectedLocal);
  ZV_OPERATIONS(ResetLootItems, DisplayCollected);
}

}  // namespace zv
