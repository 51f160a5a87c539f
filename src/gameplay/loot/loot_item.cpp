/*
 * Fills the containers of a map by the rules of their groups, and empties them when a runner
 * touches them. RefreshSpawn walks the groups and hands each to Refresh, which chooses containers
 * for SpawnInto. Both filling and emptying change the container first and then publish it through
 * LootManager, whose received records come back in through Apply. A touch by the local player also
 * grants the item.
 */
#include "gameplay/loot/loot_item.hpp"

#include "economy/items/catalogue.hpp"
#include "engine/core/describe.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/log/debugger.hpp"
#include "gameplay/loot/loot_manager.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/multiplayer/rooms/runner_reach.hpp"
#include "platform/realtime/network_view.hpp"

namespace zv {
namespace {

using Containers = std::vector<Ref<LootItem>>;

bool IsIn(const std::vector<int>& mask, const Collider& collider) {
  return std::ranges::count(mask, collider.object->layer) > 0;
}

// Works on its own copy, so the group's list keeps its order and length. A limit of 0 or less
// means no limit.
Containers ThoseWithRoom(Containers containers, const SpawnInfo& rule) {
  std::erase_if(containers, [&](const Ref<LootItem>& container) {
    const bool usedUp =
        rule.spawnLimitForPoint > 0 && container->SpawnedItemsCount >= rule.spawnLimitForPoint;
    return usedUp || !container->Available();
  });
  return containers;
}

void MakeAvailable(const Containers& containers) {
  for (const auto& container : containers) container->isAvailable = true;
}

void SpawnInto(LootItem& container, const SpawnInfo& rule) {
  const auto entry = rule.GenerateRandomItem();
  if (!entry) return;
  container.itemId = entry->id;
  // Equal bounds fix the amount, so a later touch hands out just this number.
  container.ammountMin = container.ammountMax = entry->ammountMax;
  // UpdateItemState publishes a snapshot of the container, so the item, amounts and active flag
  // must be set before it.
  container.SetIsActive(true);
  LootManager::UpdateItemState(container);
}

void Refresh(const Containers& containers, const SpawnInfo& rule) {
  // When no container has room, a random group starts a new round by lifting the isAvailable
  // flags. Those that are still full or have met their limit stay out even so.
  if (rule.spawnMode == SpawnMode::Random && ThoseWithRoom(containers, rule).empty())
    MakeAvailable(containers);
  const Containers open = ThoseWithRoom(containers, rule);
  if (rule.spawnMode == SpawnMode::AllTogether) {
    for (const auto& container : open) SpawnInto(*container, rule);
  } else if (!open.empty()) {
    const bool queued = rule.spawnMode == SpawnMode::Queued;
    LootItem& chosen = *open[queued ? 0 : app().Rng().Range(0, static_cast<int>(open.size()))];
    // Bars the container from another turn in this round. In a queue of three, filling the third
    // lifts all the flags again, its own too, which is why this line must come before
    // MakeAvailable.
    chosen.isAvailable = false;
    if (queued && &chosen == containers.back()) MakeAvailable(containers);
    SpawnInto(chosen, rule);
  }
}

}  // namespace

void LootItem::OnStart() {
  startRotation_ = object->LocalEuler();
  LootManager::Register(*this);
}

void LootItem::SetIsActive(bool active) {
  // Listeners hear of changes only; setting the same state again is silent.
  if (std::exchange(isActive, active) != active) onActivated.Invoke(active);
}

void LootItem::Apply(const ItemInfo& info) {
  // onActivated fires in here, before the new itemId is stored, so a listener that needs the item
  // should use onSpawnItem.
  SetIsActive(info.isActive);
  itemId = info.itemId;
  ammountMin = info.ammountMin;
  ammountMax = info.ammountMax;
  isAvailable = info.isAvailable;
  if (!isActive) return;
  onSpawnItem.Invoke({itemId});
  ++SpawnedItemsCount;
}

bool LootItem::WithinReachOf(int actor) const {
  return RunnerWithinReach(*object, actor, activatorsMask, kNewsLagSeconds);
}

void LootItem::OnTriggerEnter(Collider& other) {
  if (!IsIn(activatorsMask, other)) return;
  // Touching an empty container collects nothing and only starts the lingering time that OnFrame
  // counts.
  if (!isActive) {
    inZone_ = true;
    return;
  }
  // Every runner is on the same layer, so it takes the view to tell ours from a copy.
  const auto* view = other.object->GetInParents<NetworkView>();
  const bool ours = !view || view->IsMine();
  // Another's collection is that player's to publish, or the master's; the record takes it from nobody else.
  if (!ours && !MultiplierMainManager::IsMaster()) return;
  // Comes before the publishing, so that the others receive the container as empty. The itemId
  // stays, because onCollect and Grant still read it.
  SetIsActive(false);
  const int amount = app().Rng().Range(ammountMin, ammountMax);
  LootManager::UpdateItemState(*this, other.object, amount);
  // The master gets this far for another's runner too, but publishing is all it does for it.
  if (!IsIn(collectorMask, other) || !ours) return;
  onCollect.Invoke(itemId);
  LootManager::Grant(*this, amount);
}

void LootItem::OnTriggerExit(Collider& other) {
  if (IsIn(activatorsMask, other)) inZone_ = false;
}

void LootItem::OnFrame() {
  timeInZone_ = inZone_ ? timeInZone_ + DeltaTime() : 0;
  // After more than rotateTimer seconds in the zone the target is the tilted pose; leaving sets
  // the time to 0, and the container turns back.
  const Quat target = FromEuler(startRotation_ + (timeInZone_ > rotateTimer ? rotationTarget : Vec3(0)));
  if (object->LocalRotation() == target) return;
  // Covers a share of the remaining angle each frame, so it slows towards the end: at speed 5 and
  // a frame of 0.02 seconds the share is a tenth.
  object->SetLocalRotation(Slerp(object->LocalRotation(), target, DeltaTime() * rotationSpeed));
}

void LootSpawnManager::RefreshSpawn(bool force) {
  const auto* manager = FindInstance<LootSpawnManager>();
  if (!manager) return;
  for (const LootSpawnInfo& group : manager->lootSpawnInfos) {
    // Emptying makes full containers candidates again, but it lifts neither isAvailable nor the
    // spawn limit. A group without a rule stays empty after it.
    for (const auto& container : force ? group.spawnContainers : Containers()) {
      container->SetIsActive(false);
      LootManager::UpdateItemState(*container);
    }
    if (const SpawnInfo* rule = LootSettings::GetSpawnInfo(group.id)) {
      Refresh(group.spawnContainers, *rule);
    } else {
      Debugger::Warning("<LootSpawnManager> [RefreshSpawn] There is no rule " + group.id);
    }
  }
}

void LootIconLoader::Load(const std::string& itemId) const {
  const auto item = TotalItemsStorage::GetItem(itemId);
  // An unknown item, or one whose icon is not from an atlas, sends no event, so the icon shown
  // before stays.
  if (item && item->iconGenerateType == IconGenerateType::fromAtlas) {
    onIconLoad.Invoke(IconsLoader::GetIcon(item->iconType, item->iconName));
  }
}

void LootIconLoader::OnFrame() {
  const Camera* camera = lookAtUserCamera ? Camera::Main() : nullptr;
  // Takes the camera's direction and not its position, so all icons stand parallel to the view.
  if (camera) object->SetRotation(LookRotation(camera->object->Forward()));
}

ZV_DESCRIBE(ItemInfo) {
  ZV_FIELDS(id, itemId, ammountMin, ammountMax, isActive, isAvailable, collectedAmmount, collectedUserId);
}

ZV_DESCRIBE(LootItem, Component) {
  type.Field("itemId", &LootItem::itemId).Names("item");
  ZV_FIELDS(UniqId, ammountMin, ammountMax, activatorsMask, collectorMask, isActive, isAvailable, onActivated,
            onSpawnItem, onCollect, rotateTimer, rotationTarget, rotationSpeed);
  ZV_OPERATIONS(ResetItem);
}

ZV_DESCRIBE(LootSpawnManager::LootSpawnInfo) {
  ZV_FIELDS(id, spawnContainers);
}

ZV_DESCRIBE(LootSpawnManager, Component) {
  ZV_FIELDS(lootSpawnInfos);
}

ZV_DESCRIBE(LootIconLoader, Component) {
  ZV_FIELDS(onIconLoad, lookAtUserCamera);
  ZV_OPERATIONS(Load);
}

}  // namespace zv
