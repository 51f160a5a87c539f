/*
 * Fills the item tiles, decides what can be done with an item, and runs the choice. GenerateUI
 * builds a list of OptionInfo and mirrors its names and images into the dropdown, so the
 * dropdown's value is an index into the tile's own options, which ParseOption uses. The dropdowns
 * share one record of the last one opened, through which opening one closes another. Selling and
 * buying go through a pop-up or an offer, and ownership is checked again when the answer arrives.
 */
#include "economy/customization/item_tiles.hpp"

#include "backend/clock/server_clock.hpp"
#include "economy/ads/native_ads.hpp"
#include "economy/customization/customization_screen.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/shop/currencies.hpp"
#include "engine/core/describe.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/player/sound/sound_manager.hpp"
#include "progression/menu/menu_shell.hpp"

namespace zv {
namespace {

using Item = std::shared_ptr<const SectionItem>;
using Options = std::vector<CustomizationBlockBase::OptionInfo>;

constexpr Color kPlainColor{0.3f, 0.36f, 0.5f, 1};
constexpr Color kSellColor{1, 0.69f, 0.13f, 1};

struct OpenDropDown {
  // Set when a list opens and not reset when it closes, so it can name a dropdown that is already
  // shut.
  Ref<CustomizationDropDown> lastBlock;
};

MessageButton CloseButton() {
  return {.name = "Close", .isCloseButton = true, .color = kPlainColor};
}

// The connection is tested when the option is chosen, not when the list is built.
std::function<void()> WhenConnected(std::function<void()> action) {
  return [action = std::move(action)] {
    if (!StatesBasedActionManager::ConnectionProblems()) return action();
    ShowErrorPopUp("No connection to the server. Check your internet access and restart the app.");
  };
}

void Sell(const SectionItem& item) {
  // It may have been sold through another pop-up since this one opened.
  if (!CustomizationMain::ItemExist(item.id)) return;
  CurrencyMain::UpdateCurrency(CostType::soft, CurrencyUpdateType::Add, item.sellCost,
                               SavePriority::NotImportant);
  CustomizationMain::RemoveAndSelectAnother(item);
  SoundManager::PlaySound("audio/coin");
}

/// The item itself takes the place of its temporary copy.
void BuyForGood(const AddInfo& offer, const Item& copy) {
  NativeAds::ShowAdd(offer, 0, [copy](bool purchaseDone) {
    // The copy may have left the inventory while the offer was open.
    if (purchaseDone && CustomizationMain::ItemExist(copy->id))
      CustomizationMain::RemoveAndSelectAnother(*copy);
  });
}

Options OptionsOfOwned(const Item& item) {
  if (item->typeInfo == SectionItemType::other) return {{"...", nullptr, nullptr}};
  if (item->typeInfo == SectionItemType::lootbox) {
    return {{"Open", "ui/unlock", WhenConnected([item] { CustomizationUI::OpenCase(item->id); })},
            {"Buy more", "ui/cart", WhenConnected([] { UIMain::GoToSection("customization/shop/cases"); })}};
  }
  Options options{{"Inspect", "ui/eye", [item] { CustomizationUI::InspectItem(*item); }}};
  if (!CustomizationMain::IsSelected(item->id)) {
    options.push_back({"Equip", "ui/check", [item] { CustomizationMain::EquipItem(*item); }});
  }
  // A temporary item can be bought but not sold. With a price of 50, a permanent item that is not
  // VIP offers Inspect, Equip and Sell, and only Inspect and Sell while it is equipped.
  if (item->TemporaryItem) {
    if (const AddInfo* offer = NativeAds::GenerateAdd(ReplaceAll(item->id, kTemporarySuffix, ""))) {
      options.push_back({"Buy", "ui/cart", [item, offer = *offer] { BuyForGood(offer, item); }});
    }
  } else if (item->sellCost > 0 && !item->VipItem) {
    options.push_back(
        {"Sell", "ui/coin", WhenConnected([item] { CustomizationBlockBase::SellItem(*item); })});
  }
  return options;
}

}  // namespace

void ShowErrorPopUp(const std::string& message) {
  MessageManager::GenerateMessage(
      "Error", message, {CloseButton()}, [] {}, 0, "ErrorPopUp");
}

void CustomizationDropDown::ReportShown(bool shown) const {
  onShow.Invoke(shown);
  onShowInversed.Invoke(!shown);
}

Object* CustomizationDropDown::CreateList() {
  // Closing comes before the lines below: if this dropdown itself was the last one, CloseLast
  // would otherwise clear SelectActive and report it hidden again.
  CloseLast();
  ReportShown(true);
  SelectActive = true;
  state<OpenDropDown>().lastBlock = this;
  return Dropdown::CreateList();
}

Object* CustomizationDropDown::CreateBlocker() {
  return Object::Create("Blocker", object);
}

void CustomizationDropDown::DestroyBlocker(Object* blocker) {
  Dropdown::DestroyBlocker(blocker);
  // Without SelectActive the list goes away silently, and whoever cleared the flag reports the
  // change through HideNew.
  if (!SelectActive) return;
  selectEvent.Invoke();
  ReportShown(false);
}

// A second tap on the tile puts the list away; it must not choose the option of last time.
void CustomizationDropDown::Operate() {
  IsOpen() ? CloseLast() : Show();
}

void CustomizationDropDown::HideNew() {
  Hide();
  ReportShown(false);
}

void CustomizationDropDown::CloseLast() {
  CustomizationDropDown* last = state<OpenDropDown>().lastBlock;
  if (!last) return;
  // With the flag cleared first, a DestroyBlocker call during hiding returns before selectEvent.
  last->SelectActive = false;
  last->HideNew();
}

void CustomizationBlockBase::GenerateUI(const ListItem& info) {
  tempInfo = info.As<SectionItem>();
  body->SetActive(tempInfo != nullptr);
  for (const auto& image : rarityRenderers) image->object->SetActive(tempInfo != nullptr);
  if (!tempInfo) return;
  SectionBlock::GenerateUI(info);
  // VIP items take the colour asked for with the largest 32-bit int, whatever their own rarity.
  const Color color = TotalItemsStorage::RarityColor(tempInfo->VipItem ? INT32_MAX : tempInfo->rarity);
  for (const auto& image : rarityRenderers) image->color = color.WithAlpha(image->color.a);
}

void CustomizationBlockBase::SellItem(const SectionItem& item) {
  // The button's action can run after this call has returned, so it shares one copy of the item
  // with the pop-up's argument. Its sellCost is both the price on the button and the amount added.
  const Item sold = std::make_shared<SectionItem>(item);
  const MessageButton sell{.name = "Sell " + std::to_string(item.sellCost),
                           .messageDelegate = [sold] { Sell(*sold); },
                           .isCloseButton = true,
                           .color = kSellColor,
                           .icon = IconsLoader::GetIcon(IconType::MarketItem, "soft")};
  MessageManager::GenerateMessage(
      "Confirm", "Sell " + item.displayName + "?", {CloseButton(), sell}, [] {}, 0, "MarketPopUp",
      Args(1, sold));
}

void CustomizationBlockBase::Inspect() const {
  if (tempInfo && !tempInfo->renderOptions.empty()) CustomizationUI::InspectItem(*tempInfo);
}

void CustomizationBlockBase::ParseOption(Dropdown* dropdown) const {
  // With two options, 0 and 1 pass, while -1 and 2 are ignored. An option with a null action, such
  // as "...", does nothing either.
  if (dropdown->value < 0 || dropdown->value >= std::ssize(options)) return;
  // A copy, since the action may fill this tile anew.
  if (const auto action = options[static_cast<std::size_t>(dropdown->value)].action) action();
}

void CustomizationBlock::GenerateUI(const ListItem& info) {
  CustomizationBlockBase::GenerateUI(info);
  // The old list is hidden with SelectActive off, so a refill chooses nothing. Both lists are then
  // emptied together to keep their indices equal, also for an empty tile.
  dropdown->SelectActive = false;
  dropdown->HideNew();
  dropdown->options.clear();
  options.clear();
  if (!tempInfo) return;

  const bool owned = tempInfo->VipItem || CustomizationMain::ItemExist(tempInfo->id);
  lockIcon->SetActive(!owned);
  if (owned && ammountField) ammountField->object->SetActive(false);
  temporaryInfoObject->SetActive(owned && (tempInfo->TemporaryItem || tempInfo->VipItem));
  selectedIcon->SetActive(CustomizationMain::IsSelected(tempInfo->id));
  options =
      owned ? OptionsOfOwned(tempInfo) : Options{{"Inspect", "ui/eye", Bind(this, [this] { Inspect(); })}};
  for (const OptionInfo& option : options) dropdown->options.push_back({option.displayName, option.image});
}

void CustomizationBlock::OnFrame() {
  if (!tempInfo || !temporaryTimeLeftField) return;
  if (tempInfo->VipItem) temporaryTimeLeftField->text = "VIP";
  if (!tempInfo->TemporaryItem) return;
  // Written after the VIP text, the time replaces it for an item that is both. At zero or below,
  // the text stays as it was.
  const Duration left = CustomizationMain::TemporaryTimeLeft(tempInfo->id);
  if (left > Duration()) temporaryTimeLeftField->text = ServerTimePinger::GenerateDisplayTime(left);
}

ZV_DESCRIBE(CustomizationDropDown, Dropdown) {
  ZV_FIELDS(selectEvent, onShow, onShowInversed);
  ZV_OPERATIONS(Close, HideNew);
}

ZV_DESCRIBE(CustomizationBlockBase, SectionBlock) {
  ZV_FIELDS(body, rarityRenderers);
  ZV_OPERATIONS(Inspect, ParseOption);
}

ZV_DESCRIBE(CustomizationBlock, CustomizationBlockBase) {
  ZV_FIELDS(lockIcon, selectedIcon, temporaryInfoObject, temporaryTimeLeftField, ammountField, dropdown);
}

}  // namespace zv
