/*
 * Builds the item lists of the customization screen and keeps its slots, lists, tabs and previews
 * in step with the inventory. Changes come in through the static Refresh, which finds the screen
 * through the shared ScreenState and redraws it if it is open. Selecting a section and opening a
 * case end in the same Refresh. CustomizationComponent works apart from the screen: it counts
 * owned items and passes the result to scene events when it is enabled and after purchases.
 */
#include "economy/customization/customization_screen.hpp"

#include "economy/customization/item_tiles.hpp"
#include "economy/customization/slots.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/shop/case_strip.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/ui/pop_ups.hpp"

namespace zv {
namespace {

using Items = std::vector<std::shared_ptr<SectionItem>>;

/// A list that is just over its padded length still gets empty tiles, up to this many places beyond it.
constexpr int kSparePlaces = 3;

// Shared by the static methods of CustomizationUI. The frame starts at -1, so that a refresh in
// frame 0 also counts as the first of its frame.
struct ScreenState {
  Ref<CustomizationUI> instance;
  Ref<ZVRouleteUI> openPanel;
  std::int64_t lastGenerateFrame = -1;
};

Items CatalogueItems(const std::vector<std::string>& sections) {
  Items items;
  for (const std::string& section : sections) {
    for (const auto& item : TotalItemsStorage::ActiveItems()) {
      if (!item->BelongsTo(section)) continue;
      // Cloned because VipItem is set for this list alone; without the copy, the mark would land
      // on the catalogue's own item. An item that belongs to two of the sections is listed twice.
      items.push_back(item->Clone());
      items.back()->VipItem =
          std::ranges::count(CustomizationMain::VipItems(SectionName(item->typeInfo)), item->id) > 0;
    }
  }
  return items;
}

/// Temporary copies first, and the members' items last.
Items PlayersItems(const std::vector<std::string>& sections, bool onlySelected) {
  Items items, vipItems;
  const auto add = [](Items& list, const std::string& id, int units) {
    // One place per unit: a count of 3 gives three entries that share one item. Unknown ids and
    // counts of 0 or less add nothing.
    if (const auto item = TotalItemsStorage::GetItem(id, true))
      list.insert(list.end(), std::max(0, units), item);
  };
  for (const std::string& section : sections) {
    if (onlySelected) {
      for (const std::string& id : CustomizationMain::GetSelectedItems(section)) add(items, id, 1);
      // A list of selected items leaves out the members' items, which are collected below.
      continue;
    }
    for (const std::string& id : CustomizationMain::GetItems(section))
      add(items, id, CustomizationMain::ItemCount(id));
    for (const std::string& id : CustomizationMain::VipItems(section)) add(vipItems, id, 1);
  }
  // Stable, so both groups keep their order: A, B (temporary), C becomes B, A, C. The members'
  // items are appended afterwards and so stay last, even a temporary one.
  std::stable_partition(items.begin(), items.end(), [](const auto& item) { return item->TemporaryItem; });
  for (const auto& item : vipItems) {
    item->VipItem = true;
    items.push_back(item);
  }
  return items;
}

}  // namespace

ListItems CustomizationSectionManager::GetSectionItems(const std::string& sectionID) {
  const auto sections = Split(sectionID, ';');
  Items items = showType == ShowType::All ? CatalogueItems(sections)
                                          : PlayersItems(sections, showType == ShowType::OnlySelected);
  const int count = static_cast<int>(items.size());
  // With EmtyAmmount 9, 4 items are filled up to 9 places and 9 stay 9, while 10 are filled up to
  // 12. From 12 on, std::max keeps the list at its own length, so no item is cut off. With 0 or
  // less, no empty tiles are added.
  if (EmtyAmmount > 0)
    items.resize(count <= EmtyAmmount ? EmtyAmmount : std::max(count, EmtyAmmount + kSparePlaces));
  return ToListItems(items);
}

CustomizationUI* CustomizationUI::Instance() {
  auto& instance = state<ScreenState>().instance;
  if (!instance) instance = Scenes::FindFirst<CustomizationUI>(true);
  return instance;
}

void CustomizationUI::OnCreate() {
  CustomizationMain::SetScreen(this);
  // The tiles' lists have no blocker, so a press beside one closes it here.
  EventSystem::Pressed().Connect(this, [](Object* hit) {
    // A press that hits nothing also closes the list; testing `hit` first keeps the null from
    // being followed.
    if (!hit || !hit->GetInParents<CustomizationDropDown>()) CloseDropdown();
  });
}

void CustomizationUI::OnEnable() {
  const std::string section = CustomizationMain::LastSection();
  // Without a remembered section the first tab is chosen. If there are no tabs either, the empty
  // name is passed on, and SelectWeapon then does little more than refresh.
  SelectWeapon(section.empty() && !weaponSections.empty() ? weaponSections.front()->sectionID : section);
}

void CustomizationUI::Refresh() {
  // A screen that is closed catches up when it opens.
  if (CustomizationUI* screen = Instance(); screen && screen->IsLive()) {
    screen->UpdateSelected();
    screen->UpdateItemsList();
    screen->UpdateFitlers();
    screen->onRefreshed.Invoke();
  }
  const auto frame = app().time.frame;
  // The previews are generated at most once per frame, however often Refresh is called; the screen
  // above is updated on each call. In frame 120 the first call swaps in 120 and goes on, and the
  // second finds 120 and returns.
  if (std::exchange(state<ScreenState>().lastGenerateFrame, frame) == frame) return;
  // The menu has two: this screen's, and the runner on the home screen.
  for (auto* preview : Scenes::FindAll<CustomizationEquipedInspector>()) preview->Generate();
}

void CustomizationUI::UpdateSelected() {
  // All slots go off first, so that one whose item is no longer equipped doesn't linger from the
  // last time.
  for (const auto& slot : myItems) slot->Deactivate();
  Generate();
}

void CustomizationUI::UpdateItemsList() const {
  for (const auto& list : {inventory, skins}) {
    if (list && list->IsLive()) list->Refresh();
  }
}

void CustomizationUI::UpdateFitlers() const {
  for (const auto& tab : weaponSections)
    tab->UpdateFilter(tab->sectionID == CustomizationMain::LastSection());
}

void CustomizationUI::SelectWeapon(const std::string& weapon) {
  // Only a section that has a tab is remembered. Any other name leaves the last section as it was,
  // but the screen is still refreshed.
  if (std::ranges::count(WeaponSections(), weapon) > 0) CustomizationMain::SetLastSection(weapon);
  Refresh();
}

std::vector<std::string> CustomizationUI::WeaponSections() const {
  std::vector<std::string> sections;
  for (const auto& tab : weaponSections) sections.push_back(tab->sectionID);
  return sections;
}

ZVRouleteUI* CustomizationUI::OpenPanel() {
  auto& panel = state<ScreenState>().openPanel;
  // A panel that is being destroyed can still be referenced, so it is replaced as well. After a
  // failed load null is stored, and the next call tries again.
  if (panel && !panel->object->IsBeingDestroyed()) return panel;
  const Object* made = UIPanelLoader::Load("CaseOpenPanel");
  panel = made ? made->Get<ZVRouleteUI>() : nullptr;
  return panel;
}

// Ownership, something to drop and the panel are all checked before the strip starts. The case
// isn't taken here but in `useUp`, so an opening that stops at one of these checks costs the
// player nothing.
void CustomizationUI::OpenCase(const std::string& id) {
  if (!CustomizationMain::ItemExist(id)) return;
  if (!RouletteLogic::CanDrop(id)) return ShowErrorPopUp("This case has nothing to give at the moment.");
  ZVRouleteUI* panel = OpenPanel();
  if (!panel) return Log::Error("<App>(CustomizationUI) [OpenCase] The case panel is missing");
  // Both callbacks copy `id`, because they run after the caller's string may be gone. The one for
  // opening again calls OpenCase itself and so repeats every check. Here the case is removed
  // before Refresh, so that the screen shows the new count.
  const auto useUp = [id](const DropContainer&) {
    CustomizationMain::RemoveItem(id, 1);
    Refresh();
  };
  panel->Initialize(
      id, [id] { OpenCase(id); }, useUp);
  panel->ShowCase();
  Refresh();
}

void CustomizationUI::InspectItem(const SectionItem& item) {
  // The message gets its own copy, so it doesn't depend on how long the caller's item lives.
  const auto copy = std::make_shared<const SectionItem>(item);
  MessageManager::GenerateMessage(
      item.displayName, item.description, {}, [] {}, 0, item.inspectPopUpName, Args(1, copy));
}

void CustomizationUI::CloseDropdown() {
  CustomizationDropDown::CloseLast();
}

void CustomizationComponent::ItemInfoEventGroup::Refresh() const {
  // Summed in 64 bits and then clamped: two counts of 2,000,000,000 give 2,147,483,647 rather than
  // a wrapped negative number, which would read as "none owned".
  std::int64_t sum = 0;
  for (const std::string& id : items) sum += CustomizationMain::ItemCount(id);
  const int total = static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
  // If the first item isn't owned and the second is owned twice, the strict check gives false and
  // the loose one true. A strict group without items gives false. The total below is sent in both
  // modes.
  ifExisting.Invoke(strictExistingCheck ? !items.empty() && CustomizationMain::ItemExist(items.front())
                                        : total > 0);
  ammountInfo.Invoke(Args(1, total));
}

void CustomizationComponent::OnEnable() {
  MarketplaceMain::RegisterListener(this);
  // Counts may have changed while the component was off, so it doesn't wait for the next purchase.
  RefreshItemsInfos();
}

void CustomizationComponent::RefreshItemsInfos() const {
  for (const ItemInfoEventGroup& group : itemInfosEvents) group.Refresh();
}

void CustomizationComponent::RefreshItemsInfos(const std::string& groupName) const {
  // Only the first group with this name is refreshed; an unknown name does nothing.
  const auto group = std::ranges::find(itemInfosEvents, groupName, &ItemInfoEventGroup::name);
  if (group != itemInfosEvents.end()) group->Refresh();
}

ZV_ENUM(CustomizationSectionManager::ShowType, All, OnlyAvailable, OnlySelected);
ZV_DESCRIBE(CustomizationSectionManager, SectionFilterManager) {
  ZV_FIELDS(showType, EmtyAmmount);
}

ZV_DESCRIBE(CustomizationUI, SelectedItemsController) {
  ZV_FIELDS(inventory, skins, weaponSections, onRefreshed);
  ZV_OPERATIONS(Refresh, SelectWeapon, OpenCase, CloseDropdown);
}

ZV_DESCRIBE(CustomizationComponent::ItemInfoEventGroup) {
  ZV_FIELDS(name, items, ammountInfo, ifExisting, strictExistingCheck);
}

ZV_DESCRIBE(CustomizationComponent, Component) {
  ZV_FIELDS(itemInfosEvents);
  // The method is overloaded, so its bare name wouldn't say which one is meant. The lambdas settle
  // that by their parameters: without a name all groups are refreshed, with one just that group.
  type.Operation("RefreshItemsInfos", [](CustomizationComponent& counter) { counter.RefreshItemsInfos(); });
  type.Operation("RefreshItemsInfos", [](CustomizationComponent& counter, const std::string& group) {
    counter.RefreshItemsInfos(group);
  });
}

}  // namespace zv
