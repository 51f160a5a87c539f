/*
 * Moves item ids from the inventory or a received loadout into slots, and keeps models that are
 * created late in step. A controller gets an id when it first needs one, and storage slots file
 * what they were told under it. Initialize with that id replays those values into the slots of a
 * new model. The section of the held weapon goes the same way through a shared map, until
 * OnDestroy drops both.
 */
#include "economy/customization/loadout.hpp"

#include "economy/customization/slots.hpp"
#include "economy/items/inventory.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {
namespace {

/// The weapon section that each owner was told to show, and the last id given to an owner.
struct Generators {
  std::map<std::string, std::string> heldSections;
  int lastId = 0;
};

}  // namespace

const std::string& SelectedItemsController::GeneratorId() {
  // The empty text means that there is no id yet. The first owner gets "1", and the counter only
  // goes up, so a destroyed owner's id is not handed out again.
  if (generatorId_.empty()) generatorId_ = std::to_string(++state<Generators>().lastId);
  return generatorId_;
}

std::string SelectedItemsController::Generate() {
  SyncGroup loadout;
  for (const Ref<CustomizableItem>& slot : myItems) {
    if (!slot) continue;
    const std::vector<std::string> values = slot->AvailableValues();
    if (values.empty()) continue;
    // One of the group's values is drawn at random, and the JSON carries that draw so that a
    // receiver can show the same. Groups without values are left out.
    const std::string& value = values[app().Rng().Range(0, static_cast<int>(values.size()))];
    slot->UpdateItem(GeneratorId(), value, true);
    loadout.syncContainers.push_back({slot->groupId, value});
  }
  return JsonManager::ToJson(loadout);
}

void SelectedItemsController::Generate(const std::string& sync) {
  if (const auto loadout = JsonManager::FromJson<SyncGroup>(sync)) Generate(*loadout);
}

void SelectedItemsController::Generate(const SyncGroup& syncGroup) {
  for (const SyncContainer& container : syncGroup.syncContainers) {
    for (const Ref<CustomizableItem>& slot : myItems) {
      // Slots that share a group all get the item, and a group that no slot serves is skipped.
      if (slot && slot->groupId == container.groupId) slot->UpdateItem(GeneratorId(), container.info, false);
    }
  }
}

void SelectedItemsController::ShowWeapon(const std::string& groupId) {
  // Models created later read this in CustomizationManager::Initialize; those already there are
  // told directly below.
  state<Generators>().heldSections[GeneratorId()] = groupId;
  for (CustomizationManager* model : object->GetAllInChildren<CustomizationManager>(true)) {
    if (!model->object->IsBeingDestroyed()) model->WeaponSelect(groupId);
  }
}

void SelectedItemsController::OnDestroy() {
  if (generatorId_.empty()) return;
  state<Generators>().heldSections.erase(generatorId_);
  CustomItemStorage::Forget(generatorId_);
}

void CustomStorageLoader::Initialize(const std::string& generatorID) {
  genID = generatorID;
  for (const Ref<CustomizableItem>& slot : myItems) {
    if (!slot) continue;
    if (const auto stored = CustomItemStorage::GetValue(genID, slot->groupId)) {
      // The owner's id is passed on, not this model's, and the flag goes as it was stored, so a
      // received loadout still counts as received.
      slot->UpdateItem(genID, stored->info, stored->isInicializator);
    }
  }
}

CustomizationManager* CustomizationManager::Instance() {
  return FindInstance<CustomizationManager>();
}

void CustomizationManager::Initialize(const std::string& generatorID) {
  genID = generatorID;
  const auto& held = state<Generators>().heldSections;
  const auto section = held.find(genID);
  WeaponSelect(section == held.end() ? CustomizationMain::LastSection() : section->second);
}

void CustomizationManager::WeaponSelect(const std::string& groupId) {
  std::vector<WeaponBlock*> blocks;
  for (const Ref<CustomizableItem>& slot : myItems) {
    if (auto* block = dynamic_cast<WeaponBlock*>(slot.Get())) blocks.push_back(block);
  }
  // All blocks are emptied first, the chosen one too, so every onActivated(false) is out before
  // onActivated(true) fires.
  for (WeaponBlock* block : blocks) block->Deactivate();
  for (WeaponBlock* block : blocks) {
    if (block->groupId != groupId) continue;
    if (animator && block->animatorController) animator->controller = block->animatorController;
    block->Activate();
  }
  // This must follow Activate, since a WeaponBlock ignores items while inactive. The qualified
  // name matters: a virtual call would reach CustomizationManager::Initialize, which calls this
  // method again without end.
  CustomStorageLoader::Initialize(genID);
}

CustomizationEquipedInspector* CustomizationEquipedInspector::Instance() {
  return FindInstance<CustomizationEquipedInspector>();
}

CustomizationIspectorModel* CustomizationIspectorModel::Instance() {
  return FindInstance<CustomizationIspectorModel>();
}

void CustomizationIspectorModel::UpdateUI(SectionItemType resourceType, const std::string& info) {
  const std::string section = SectionName(resourceType);
  for (const Ref<CustomizableItem>& slot : myItems) {
    // Generate matches slots by group, so renaming them all lets each one receive the item,
    // whatever its section.
    if (slot) slot->groupId = section;
  }
  Generate(SyncGroup{{{section, info}}});
}

ZV_DESCRIBE(SyncContainer) {
  ZV_FIELDS(groupId, info);
}

ZV_DESCRIBE(SyncGroup) {
  ZV_FIELDS(syncContainers);
}

ZV_DESCRIBE(SelectedItemsController, Component) {
  ZV_FIELDS(myItems);
  type.Operation("Generate", [](SelectedItemsController& owner) { owner.Generate(); });
  ZV_OPERATIONS(ShowWeapon);
}

ZV_DESCRIBE(CustomStorageLoader, SelectedItemsController) {
  ZV_FIELDS(genID);
}

ZV_DESCRIBE(CustomizationManager, CustomStorageLoader) {
  ZV_FIELDS(animator);
  ZV_OPERATIONS(WeaponSelect);
}

ZV_DESCRIBE(CustomizationEquipedInspector, SelectedItemsController) {}

ZV_DESCRIBE(CustomizationIspectorModel, SelectedItemsController) {
  ZV_OPERATIONS(UpdateUI);
}

}  // namespace zv
