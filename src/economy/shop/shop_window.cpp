/*
 * Lists the shop's offers and shows the pop-ups around a purchase. ZVMarketplaceUI answers a
 * request to buy with a pop-up, whose buttons hand the offer to MarketplaceMain; the outcome
 * returns through the static report functions to the window that exists by then. A success shows
 * the reward, and a lack of balance leads to a currency pack and then back to the first offer.
 * Pop-ups get their contents as untyped arguments, so the types put in here must match the casts
 * of the pop-up that reads them.
 */
#include "economy/shop/shop_window.hpp"

#include "economy/ads/ads_main.hpp"
#include "economy/customization/customization_screen.hpp"
#include "economy/items/app_root.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/drops.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {
namespace {

using Item = std::shared_ptr<const SectionItem>;

constexpr Color kBuyColor{0.16f, 0.4f, 0.9f, 1};
constexpr Color kPlainColor{0.3f, 0.36f, 0.5f, 1};

/// The window that was found last.
struct KnownWindow {
  Ref<MarketplaceUI> instance;
};

std::string Highlighted(const std::string& text) {
  return "<color=\"#00FA9A\">" + text + "</Color>";
}

bool CanBePaid(const MarketItem& offer) {
  return offer.costType != CostType::ad || AdsMain::RewardedIsReady();
}

std::vector<MessageButton> BuyButtons(const MarketItem& info, const MarketplaceDelegate& onSuccess,
                                      const MarketplaceDelegate& onFailed) {
  std::vector<MessageButton> buttons;
  // An advertisement that isn't ready gets no button, neither here nor among the variations, so
  // the list may come back empty.
  if (CanBePaid(info)) buttons.push_back(ZVMarketplaceUI::GenerateBuyButton(info, onSuccess, onFailed));
  for (const MarketItem& variation : info.itemVariations) {
    if (!CanBePaid(variation)) continue;
    MessageButton button = ZVMarketplaceUI::GenerateBuyButton(variation, onSuccess, onFailed);
    // Replaces the name from GenerateBuyButton, because variations need their description to be
    // told apart: "Rent" with "for 3 days" at 50 reads "Rent for 3 days 50", with the price
    // outside the highlight.
    button.name = Highlighted(variation.buyButtonDescription + " " + variation.description()) + " " +
                  variation.CalculatedCostFormated();
    button.color = kPlainColor;
    buttons.push_back(std::move(button));
  }
  return buttons;
}

/// What a case may give, or a pack does. A pack whose list is malformed shows as empty, and can't be bought.
std::vector<DropContainer> ContentsOf(const MarketItem& offer) {
  // A case is looked up by its item id. A pack carries its contents in the offer's own action.
  if (offer.typeInfo() == SectionItemType::lootbox)
    return RouletteLogic::GetSectionDropItemsList(offer.itemId);
  try {
    return RouletteLogic::GenerateDropsFromPack(offer.Action(false));
  } catch (const DataError& error) {
    Log::Error(error.what());
    return {};
  }
}

std::vector<MessageButton> DefaultRewardButtons(const SectionItem& item) {
  using enum SectionItemType;
  const MessageButton take{.name = "Take", .isCloseButton = true, .color = kPlainColor};
  // These can be neither opened nor equipped, so taking them is the one choice.
  if (item.typeInfo == currency || item.typeInfo == other || item.typeInfo == pack) return {take};

  MessageButton use{.isCloseButton = true};
  if (item.typeInfo == lootbox) {
    use.name = "Open";
    // The id is captured by value because the button is pressed after this function has returned,
    // when the item may be gone. The same holds for the copy of the item below.
    use.messageDelegate = [id = item.id] { CustomizationUI::OpenCase(id); };
  } else {
    use.name = "Equip";
    use.messageDelegate = [item] { CustomizationMain::EquipItem(item); };
  }
  return {take, use};
}

/// The item as this offer leaves it in the inventory: a rental is the temporary copy.
Item PurchasedItem(const MarketItem& offer) {
  const auto item = offer.ShownItem()->Clone();
  if (Contains(offer.action, "ForPeriod") || Contains(offer.action, "UntilDate")) {
    // StockWords looks for a rental under this same suffixed id. Without it, the reward's "Equip"
    // button would name the permanent item, which a rental does not give.
    item->id += kTemporarySuffix;
    item->TemporaryItem = true;
  }
  return item;
}

}  // namespace

MarketplaceUI* MarketplaceUI::Instance() {
  auto& instance = state<KnownWindow>().instance;
  // Searched again when the known window is gone, for example after a scene change. The result is
  // null when there is none.
  if (!instance) instance = Scenes::FindFirst<MarketplaceUI>(true);
  return instance;
}

void MarketplaceUI::OnFirstRun() {
  if (autoGenerateSections) SectionFilterManager::OnFirstRun();
}

ListItems MarketplaceUI::GetSectionItems(const std::string& sectionID) {
  ListItems offers;
  for (const auto& offer : MarketplaceItems::Items()) {
    if (offer->active() && offer->BaseItem()->BelongsTo(sectionID)) offers.push_back(offer);
  }
  return offers;
}

void MarketplaceUI::TryBuyItem(const MarketItem& info, MarketplaceDelegate onSuccess,
                               MarketplaceDelegate onFailed, const Args&) {
  // The plain window buys at once and ignores the extra arguments. ZVMarketplaceUI overrides this
  // to ask first.
  MarketplaceMain::TryBuyItem(info, std::move(onSuccess), std::move(onFailed));
}

void MarketplaceUI::ReportSuccess(const MarketItem& info) {
  // The window is looked up when the outcome arrives, not when the purchase starts, so these
  // functions can be passed as callbacks without binding. With no window the outcome isn't shown.
  if (MarketplaceUI* window = Instance()) window->OnSucceedPurchase(info);
}

void MarketplaceUI::ReportFailure(const MarketItem& info) {
  if (MarketplaceUI* window = Instance()) window->OnFailedPurchase(info);
}

void ZVMarketplaceUI::TryBuyItem(const MarketItem& info, MarketplaceDelegate onSuccess,
                                 MarketplaceDelegate onFailed, const Args& messageParameters) {
  Log("StartBuy", info);
  // Nothing is bought yet: the callbacks go into the pop-up's buttons and reach MarketplaceMain
  // when one is pressed.
  GenerateMarketDisplay(info, 0, onSuccess, onFailed, messageParameters);
}

void ZVMarketplaceUI::OnFailedPurchase(const MarketItem& info) {
  // PurchaseFailed has already opened an error pop-up for these.
  if (info.costType == CostType::real) return;
  // More money would not help with this.
  if (const auto obstacle = MarketplaceMain::WhyRefused(info)) return MarketplaceMain::ShowError(*obstacle);

  const Offer pack = MarketplaceMain::GenerateSuitableProduct(info);
  if (!pack) return;
  // Runs once the pack is bought and opens the pop-up of the first offer again, with the offer
  // captured by value. With 120 in hand, a price of 500 and a pack of 400, the player then has 520
  // and can go on. The null failure callback ends the chain, so a second shortage does not offer
  // another pack.
  const auto offerAgain =
      Bind(this, [this, info](const MarketItem&) { TryBuyItem(info, ReportSuccess, nullptr); });
  // The second argument is the text that MarketInfoPopUP puts in moreInfo. Both arguments are
  // dropped if the offer is itself a case or a pack.
  TryBuyItem(*pack, offerAgain, nullptr, {pack->ShownItem(), std::string("Not enough money!")});
}

void ZVMarketplaceUI::OnSucceedPurchase(const MarketItem& info) {
  // The check is needed because PurchasedItem copies the shown item, which is null when the
  // catalogue lacks it.
  if (info.BaseItem()) ShowRewardPopUp(*PurchasedItem(info), "Purchase done!", info.displayName(), {}, true);
}

void ZVMarketplaceUI::GenerateMarketDisplay(const MarketItem& info, float closeDisableTime,
                                            const MarketplaceDelegate& onSuccess,
                                            const MarketplaceDelegate& onFailed,
                                            const Args& messageParameters) {
  if (!info.BaseItem()) return zv::Log::Error("The offer " + info.id + " names no item of the catalogue");
  // Used before this method returns, so it may capture by reference. The handler inside it
  // outlives the call and therefore holds its own copy of the offer.
  const auto open = [&](const std::string& popUpName, const Args& extra) {
    MessageManager::GenerateMessage(
        info.displayName(), info.description(), BuyButtons(info, onSuccess, onFailed),
        [info] { Log("CanceledZUDisplay", info); }, closeDisableTime, popUpName, extra);
  };
  if (info.typeInfo() == SectionItemType::lootbox || info.typeInfo() == SectionItemType::pack) {
    // A single argument that holds the vector<DropContainer> which CaseInfoPopUp casts to. The
    // caller's messageParameters are not used on this path.
    return open("MarketCasePopUp", Args(1, ContentsOf(info)));
  }
  open(info.BaseItem()->buyPopUpName,
       messageParameters.empty() ? Args(1, info.ShownItem()) : messageParameters);
}

void ZVMarketplaceUI::ShowRewardPopUp(const SectionItem& info, const std::string& text,
                                      const std::string& dispName,
                                      const std::vector<MessageButton>& optionalButtons,
                                      bool showDefaultButtons) {
  auto buttons = showDefaultButtons ? DefaultRewardButtons(info) : std::vector<MessageButton>();
  buttons.insert(buttons.end(), optionalButtons.begin(), optionalButtons.end());
  // Typed as Item on purpose: the argument keeps the exact pointer type, and the pop-up's cast
  // depends on it.
  const Item item = std::make_shared<SectionItem>(info);
  MessageManager::GenerateMessage(
      text, dispName.empty() ? info.displayName : dispName, buttons, [] {}, 0, info.rewardPopUpName,
      Args(1, item));
}

MessageButton ZVMarketplaceUI::GenerateBuyButton(const MarketItem& info, const MarketplaceDelegate& onSuccess,
                                                 const MarketplaceDelegate& onFailed) {
  // The button lives longer than the reference passed in, so it shares a copy of the offer with
  // its click handler and its discount message.
  const Offer offer = std::make_shared<MarketItem>(info);
  return {.name = Highlighted(info.buyButtonDescription + " ") + info.CalculatedCostFormated(),
          .messageDelegate = [=] { MarketplaceMain::TryBuyItem(offer, onSuccess, onFailed); },
          .isCloseButton = true,
          .color = kBuyColor,
          .icon = GenerateCostIcon(info),
          .optionalActionMessages = DicountUIEnableAction(offer)};
}

std::shared_ptr<Sprite> ZVMarketplaceUI::GenerateCostIcon(const MarketItem& info) {
  // A store price already names its currency in its text, so these buttons go without an icon.
  if (info.costType == CostType::real) return nullptr;
  return IconsLoader::GetIcon(IconType::MarketItem,
                              info.costType == CostType::ad ? "rewarded_video" : EnumName(info.costType));
}

std::vector<ButtonActionMessage> ZVMarketplaceUI::DicountUIEnableAction(const Offer& item) {
  if (!item) return {};
  // Hands the offer to whatever handles "TryGenerate" on the button. The option lets a button
  // without such a handler pass.
  return {{"TryGenerate", item, ButtonActionMessage::Options::dontRequireReceiver}};
}

void ZVMarketplaceUI::Log(const std::string& message, const MarketItem& product) {
  const bool soft = product.costType == CostType::soft;
  MarketplaceMain::Logging(message, product.id, {},
                           soft ? MarketplaceMain::kShopPurchases : MarketplaceMain::kInappPurchases);
}

void MarketInfoPopUP::UpdateFunctionality(const Args& infos) {
  if (infos.empty()) return;
  // A cast from std::any needs the exact type, and a pointer to a const item is another type than
  // one to a mutable item. Both are accepted here; anything else throws.
  const auto* copy = std::any_cast<std::shared_ptr<SectionItem>>(&infos[0]);
  const Item item = copy ? *copy : std::any_cast<Item>(infos[0]);
  itemIcon->UpdateIcon(item->iconGenerateType, item->iconType, item->iconName);
  onItemInitialized.Invoke(item->id);
  // The second argument is optional. Without it the text keeps what it had.
  if (infos.size() > 1 && moreInfo) moreInfo->text = ToText(infos[1]);
}

ZV_DESCRIBE(MarketplaceUI, SectionFilterManager) {
  ZV_FIELDS(autoGenerateSections);
}

ZV_DESCRIBE(ZVMarketplaceUI, MarketplaceUI) {}

ZV_DESCRIBE(MarketInfoPopUP, InfoPopUP) {
  ZV_FIELDS(itemIcon, moreInfo, onItemInitialized);
}

}  // namespace zv
