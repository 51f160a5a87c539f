/*
 * Shows an item id on a piece of a model: through scene events, new materials, a newly created
 * model, or a stored value for a model that comes later. Resource paths come from the item's
 * render options and load asynchronously, so requests are numbered and an arrival with an old
 * number is dropped. A created model gets the id in its own container and then, if it has a
 * loader, what was stored for the same generator. WeaponBlock adds a switch that must be on before
 * it accepts items.
 */
#include "economy/customization/slots.hpp"

#include <fmt/core.h>

#include "economy/customization/loadout.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "engine/core/describe.hpp"
#include "foundation/resources/resource_cache.hpp"

namespace zv {
namespace {

/// What the CustomItemStorage slots keep, by generator and group.
struct StoredItems {
  std::map<std::pair<std::string, std::string>, CustomItemStorage::UpdateInfo> storageInfos;
};

/// The resource of an item's first step of that type in one of its render options; empty when it has none.
std::string RenderInfo(const std::string& itemId, const std::string& optionId, RenderType type) {
  // An unknown item, option or step ends in the same empty text, on which both callers return and
  // leave what they show.
  const auto item = TotalItemsStorage::GetItem(itemId);
  if (!item) return {};
  const auto option = std::ranges::find(item->renderOptions, optionId, &RenderOption::optionId);
  if (option == item->renderOptions.end()) return {};
  const auto step = std::ranges::find(option->renderSteps, type, &RenderStep::renderType);
  return step == option->renderSteps.end() ? std::string() : step->renderInfo;
}

}  // namespace

std::vector<std::string> CustomContainer::AvailableValues() const {
  return CustomizationMain::GetSelectedItems(groupId);
}

void CustomContainer::UpdateItem(const std::string&, const std::string& info, bool) {
  onUpdate.Invoke({info});
}

std::optional<CustomItemStorage::UpdateInfo> CustomItemStorage::GetValue(const std::string& generatorId,
                                                                         const std::string& groupId) {
  const auto& stored = state<StoredItems>().storageInfos;
  const auto found = stored.find({generatorId, groupId});
  return found == stored.end() ? std::nullopt : std::optional(found->second);
}

void CustomItemStorage::SetValue(const std::string& generatorId, const std::string& groupId,
                                 UpdateInfo value) {
  state<StoredItems>().storageInfos[{generatorId, groupId}] = std::move(value);
}

void CustomItemStorage::Forget(const std::string& generatorId) {
  std::erase_if(state<StoredItems>().storageInfos,
                [&](const auto& entry) { return entry.first.first == generatorId; });
}

void CustomItemStorage::UpdateItem(const std::string& generatorId, const std::string& info,
                                   bool isInicializator) {
  SetValue(generatorId, groupId, {info, isInicializator});
}

// One of the two events fires per entry on every call, even if nothing changed. With the ids "a"
// and "b", "a" fires onActivate and "c" fires onDeActivate; an empty list of ids gives
// onDeActivate.
void CustomizableGeneratingItem::UpdateItem(const std::string&, const std::string& info, bool) {
  for (const CustomizableEvent& event : events) {
    (std::ranges::count(event.itemIds, info) > 0 ? event.onActivate : event.onDeActivate).Invoke();
  }
}

void MaterialChangingItem::UpdateItem(const std::string&, const std::string& info, bool) {
  const std::string set = RenderInfo(info, renderOptionId, RenderType::Material);
  if (set.empty()) return;
  // Raised once per item and not per load, so all loads started below count as current. It also
  // voids older loads when the materials already match.
  ++request_;
  for (std::size_t index = 0; index < renderers.size(); ++index) {
    MeshRenderer* renderer = renderers[index];
    int number = 0;
    for (int slot = 0; renderer && slot < std::ssize(renderer->materials); ++slot) {
      const std::string current = renderer->MaterialName(slot);
      if (current.find("Emty") != std::string::npos) continue;
      // With the set "skins/red", the second renderer and the materials "Emty" and "old", the
      // second slot gets "skins/red_1_0": the skipped one uses up no number. A missing renderer
      // still counts in the index.
      const std::string path = fmt::format("{}_{}_{}", set, index, number++);
      // The current name is compared with the part after the last slash. Without a slash, npos + 1
      // is 0 and the whole path is compared.
      if (current != path.substr(path.rfind('/') + 1)) LoadInto(*renderer, slot, path);
    }
  }
}

void MaterialChangingItem::LoadInto(MeshRenderer& renderer, int slot, const std::string& path) {
  const auto arrived = [this, target = Ref<MeshRenderer>(&renderer), slot, path,
                        request = request_](const auto& material) {
    // The renderer may have gone while the material was loading.
    if (material && target && request == request_) target->SetMaterial(slot, path);
  };
  rp_Main::LoadAsync<Material>(path, Bind(this, arrived));
}

void ResourceGeneratingItem::UpdateItem(const std::string& generatorId, const std::string& info,
                                        bool isInicializator) {
  const std::string path = RenderInfo(info, renderOptionId, RenderType::Model);
  if (path.empty() || !content) return;
  const auto arrived = [this, generatorId, info, isInicializator, request = ++request_](const Object* model) {
    // Tested before CreateModel, whose ClearContent raises request_ again.
    if (!model || !content || request != request_) return;
    if (forceUpdateContent || !lastContainer || lastContainer->LastInfo != info) CreateModel(*model);
    // A model without a CustomContainer on its root object stays in place but can't be told the
    // item. The next model to arrive replaces it, whatever forceUpdateContent says.
    if (!lastContainer) return;
    lastContainer->LastInfo = info;
    lastContainer->UpdateItem(generatorId, info, isInicializator);
    if (auto* loader = lastContainer->object->Get<CustomStorageLoader>()) loader->Initialize(generatorId);
  };
  rp_Main::LoadAsync<Object>(path, Bind(this, arrived));
}

void ResourceGeneratingItem::CreateModel(const Object& model) {
  ClearContent();
  Object* created = Instantiate(&model, content);
  for (Object* piece : created->Subtree()) piece->layer = content->layer;
  lastContainer = created->Get<CustomContainer>();
}

void ResourceGeneratingItem::ClearContent() {
  // Comes before the test of content, so a load under way is dropped in either case.
  ++request_;
  lastContainer = nullptr;
  if (!content) return;
  // A copy of the list is walked, since destroying children may change the original.
  for (Object* child : std::vector(content->Children())) {
    child->SetActive(false);  // Or it would be drawn once more, inside its successor.
    child->Destroy();
  }
}

void WeaponBlock::UpdateItem(const std::string& generatorId, const std::string& info, bool isInicializator) {
  // An item that arrives while inactive is dropped, not kept; CustomizationManager::WeaponSelect
  // replays the stored one after Activate.
  if (activated) ResourceGeneratingItem::UpdateItem(generatorId, info, isInicializator);
}

void WeaponBlock::Deactivate() {
  activated = false;
  onActivated.Invoke(false);
  ClearContent();
}

void WeaponBlock::Activate() {
  activated = true;
  onActivated.Invoke(true);
}

ZV_DESCRIBE(CustomizableItem, Component) {
  ZV_FIELDS(groupId, LastInfo);
  ZV_OPERATIONS(SetAvailableValues, Deactivate, Activate);
}

ZV_DESCRIBE(CustomContainer, CustomizableItem) {
  ZV_FIELDS(onUpdate);
}

ZV_DESCRIBE(CustomItemStorage, CustomContainer) {}

ZV_DESCRIBE(CustomizableEvent) {
  type.Field("itemIds", &CustomizableEvent::itemIds).Names("item");
  ZV_FIELDS(onActivate, onDeActivate);
}

ZV_DESCRIBE(CustomizableGeneratingItem, CustomContainer) {
  ZV_FIELDS(events);
}

ZV_DESCRIBE(MaterialChangingItem, CustomContainer) {
  ZV_FIELDS(renderOptionId, renderers);
}

ZV_DESCRIBE(ResourceGeneratingItem, CustomContainer) {
  ZV_FIELDS(renderOptionId, content, forceUpdateContent);
}

ZV_DESCRIBE(WeaponBlock, ResourceGeneratingItem) {
  ZV_FIELDS(animatorController, activated, onActivated);
}

}  // namespace zv
