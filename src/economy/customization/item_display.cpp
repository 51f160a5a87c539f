/*
 * Turns a slot's item id into an icon on a button, with SetFilled switching between the filled and
 * the empty look.
 */
#include "economy/customization/item_display.hpp"

#include "economy/items/catalogue.hpp"
#include "engine/core/describe.hpp"
#include "engine/ui/controls.hpp"
#include "foundation/assets/icons.hpp"

namespace zv {

void CurrentItemDisplay::UpdateItem(const std::string&, const std::string& info, bool) {
  const auto item = TotalItemsStorage::GetItem(info);
  if (!item) return;
  // This comes before the icon is used, because SetFilled looks up an unset icon. An unknown id
  // has already returned and leaves the look unchanged.
  Activate();
  if (icon) icon->UpdateIcon(item->iconGenerateType, item->iconType, item->iconName);
}

void CurrentItemDisplay::SetFilled(bool filled) {
  if (!icon) icon = object->Get<IconGenerator>();
  if (button) button->interactable = filled;
  if (deactivateIcon) deactivateIcon->SetActive(!filled);
  if (icon && icon->iconPanel) icon->iconPanel->SetActive(filled);
}

ZV_DESCRIBE(CurrentItemDisplay, CustomContainer) {
  ZV_FIELDS(icon, deactivateIcon, button);
}

}  // namespace zv
