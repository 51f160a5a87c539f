/*
 * Drives two screens for cases: a shop list whose tiles switch between buying and opening, and a
 * browser that lists what each case may drop. Both hand the actual opening to CustomizationUI. In
 * the browser a tab's section id is also the case's item id, so the same string finds the drops,
 * counts the owned cases and opens one.
 */
#include "economy/shop/case_screens.hpp"

#include "economy/customization/customization_screen.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/shop/drops.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {

ListItems CasesWindow::GetSectionItems(const std::string& sectionID) {
  MarketplaceUI* shop = MarketplaceUI::Instance();
  // The tiles come from the main shop window; without one the list is empty.
  return shop ? shop->GetSectionItems(sectionID) : ListItems();
}

void CasesWindow::OpenCase(MarketItemUI* ui) {
  if (ui && ui->productInfo) CustomizationUI::OpenCase(ui->productInfo->itemId);
}

void CasesWindow::OnFrame() {
  if (sectionsFilters.empty()) return;
  // Ownership is asked again each frame, so a tile changes over soon after a purchase or an
  // opening. The first section alone is kept up to date.
  for (const auto& tile : sectionLists[sectionsFilters.front()->sectionID].blocks) {
    const bool owned = CustomizationMain::ItemExist(tile->SectionItemInfo->id);
    const auto show = [&](std::string_view name, bool shown) {
      // A tile without one of these parts is left as it is.
      if (Object* part = tile->object->Find(name)) part->SetActive(shown);
    };
    show("CostField", !owned);
    show("ShopButton", !owned);
    show("Open", owned);
    show("OpenButton", owned);
  }
}

void CaseSelectFitler::UpdateFilterInfo(const std::any& info) {
  // Throws std::bad_any_cast for anything but an int, so UpdateCasesInfo has to pass its count as
  // exactly that type.
  casesAmmount->text = std::to_string(std::any_cast<int>(info));
}

void ZVCaseBlock::GenerateUI(const ListItem& info) {
  SectionBlock::GenerateUI(info);
  const auto item = info.As<SectionItem>();
  if (!item) return;
  starIcon->color = TotalItemsStorage::RarityColor(item->rarity);
  onGenerated.Invoke(item->id);
}

ZVCasesManager* ZVCasesManager::Instance() {
  return FindInstance<ZVCasesManager>();
}

void ZVCasesManager::OpenCase() {
  if (ZVCasesManager* browser = Instance()) browser->TryOpenCase();
}

void ZVCasesManager::SelectFilter(SectionFilterBlock* filter) {
  // The base handles the choice first, and the counts and the button are brought up to date after
  // it.
  SectionFilterManager::SelectFilter(filter);
  UpdateCasesInfo();
}

ListItems ZVCasesManager::GetSectionItems(const std::string& sectionID) {
  ListItems items;
  for (const DropContainer& drop : RouletteLogic::GetSectionDropItemsList(sectionID)) {
    // Under the drop's own name, which tells one sum of coins from another.
    const auto item = drop.BaseItem()->Clone();
    // The name is set on a clone, so the catalogue item keeps its own.
    item->displayName = drop.displayName();
    items.push_back(item);
  }
  return items;
}

void ZVCasesManager::UpdateCasesInfo() {
  for (int i = 0; i < std::ssize(sectionsFilters); ++i) {
    const int count = CustomizationMain::ItemCount(sectionsFilters[i]->sectionID);
    sectionsFilters[i]->UpdateFilterInfo(count);
    // Each tab gets its count, but the one button follows the chosen tab: it can be pressed only
    // while at least one such case is owned.
    if (i == lastSection) openCaseButton->interactable = count > 0;
  }
}

void ZVCasesManager::TryOpenCase() {
  // No tab may be chosen yet, or the index may lie past the tabs; the call is then ignored.
  if (lastSection < 0 || lastSection >= std::ssize(sectionsFilters)) return;
  lastSectionId = sectionsFilters[lastSection]->sectionID;
  CustomizationUI::OpenCase(lastSectionId);
  UpdateCasesInfo();
}

ZV_DESCRIBE(CasesWindow, SectionFilterManager) {
  ZV_OPERATIONS(OpenCase);
}

ZV_DESCRIBE(CaseSelectFitler, SectionFilterBlock) {
  ZV_FIELDS(casesAmmount);
}

ZV_DESCRIBE(ZVCaseBlock, SectionBlock) {
  ZV_FIELDS(starIcon, onGenerated);
}

ZV_DESCRIBE(ZVCasesManager, SectionFilterManager) {
  ZV_FIELDS(openCaseButton);
  ZV_OPERATIONS(UpdateCasesInfo, TryOpenCase);
}

}  // namespace zv
