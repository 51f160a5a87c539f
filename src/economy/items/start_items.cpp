/*
 * Gives the player the configured start items when the component is created or Refresh is called,
 * and updates temporary items on each frame. Both ways lead to GrantStartItems, which can run
 * repeatedly because it adds only what is missing.
 */
#include "economy/items/start_items.hpp"

#include "economy/items/inventory.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {

CustomizationInitializator* CustomizationInitializator::Instance() {
  return FindInstance<CustomizationInitializator>();
}

void CustomizationInitializator::Refresh() {
  // Does nothing when no instance is found.
  if (const auto* instance = Instance()) instance->GrantStartItems();
}

void CustomizationInitializator::OnCreate() {
  Debugger::Log("<CustomizationInitializator> [Start]");
  GrantStartItems();
}

void CustomizationInitializator::OnFrame() {
  CustomizationMain::UpdateTemporaryItems();
}

void CustomizationInitializator::GrantStartItems() const {
  for (const ItemContainer& item : startItems) {
    // Without this test each launch or Refresh would add the amount again. Selection is checked
    // separately below, so an item that is already owned can still be equipped when its section
    // has nothing selected.
    if (!CustomizationMain::ItemExist(item.id)) {
      CustomizationMain::AddItem(item.id, item.ammount, item.section, SavePriority::NotImportant);
    }
    // A start item that was sold and comes back must not be equipped beside the player's choice.
    if (item.selected && CustomizationMain::GetSelectedItems(item.section).empty()) {
      CustomizationMain::SelectItem(item.section, item.id, false);
    }
  }
}

ZV_DESCRIBE(CustomizationInitializator::ItemContainer) {
  type.Field("id", &CustomizationInitializator::ItemContainer::id).Names("item");
  ZV_FIELDS(section, ammount, selected);
}

ZV_DESCRIBE(CustomizationInitializator, Component) {
  ZV_FIELDS(startItems);
  ZV_OPERATIONS(Refresh);
}

}  // namespace zv
