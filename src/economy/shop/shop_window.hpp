#pragma once

#include "economy/shop/marketplace.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "foundation/ui/section_list.hpp"

namespace zv {

/// The shop window: the list of offers, and where others go to have one bought through a pop-up.
class MarketplaceUI : public SectionFilterManager {
 public:
  bool autoGenerateSections = true;

  /// The window of the loaded scenes, open or not; null when they have none.
  static MarketplaceUI* Instance();

  void OnFirstRun() override;
  /// Each is a MarketItem.
  ListItems GetSectionItems(const std::string& sectionID) override;

  virtual void TryBuyItem(const MarketItem& info, MarketplaceDelegate onSuccess, MarketplaceDelegate onFailed,
                          const Args& messageParameters = {});
  virtual void OnFailedPurchase(const MarketItem& /*info*/) {}
  virtual void OnSucceedPurchase(const MarketItem& /*info*/) {}

  // The two reactions as the callbacks of a purchase. They go to the window there is when it ends, if any.
  static void ReportSuccess(const MarketItem& info);
  static void ReportFailure(const MarketItem& info);
};

/// The game's shop window, with its pop-ups. Their first extra argument is a shared_ptr<const SectionItem>;
/// that of "MarketCasePopUp" is a vector<DropContainer>.
class ZVMarketplaceUI : public MarketplaceUI {
 public:
  void TryBuyItem(const MarketItem& info, MarketplaceDelegate onSuccess, MarketplaceDelegate onFailed,
                  const Args& messageParameters = {}) override;
  /// Offers the pack that covers the shortfall, and then the item again.
  void OnFailedPurchase(const MarketItem& info) override;
  void OnSucceedPurchase(const MarketItem& info) override;

  /// Opens the buy pop-up.
  static void GenerateMarketDisplay(const MarketItem& info, float closeDisableTime,
                                    const MarketplaceDelegate& onSuccess, const MarketplaceDelegate& onFailed,
                                    const Args& messageParameters = {});
  static void ShowRewardPopUp(const SectionItem& info, const std::string& text, const std::string& dispName,
                              const std::vector<MessageButton>& optionalButtons, bool showDefaultButtons);
  static MessageButton GenerateBuyButton(const MarketItem& info, const MarketplaceDelegate& onSuccess,
                                         const MarketplaceDelegate& onFailed);
  /// Null for real money.
  static std::shared_ptr<Sprite> GenerateCostIcon(const MarketItem& info);
  /// Has the badge on a pop-up's button show the offer's discount. Empty for a null offer.
  static std::vector<ButtonActionMessage> DicountUIEnableAction(const Offer& item);
  static void Log(const std::string& message, const MarketItem& product);
};

/// A pop-up about one catalogue item, with an optional remark as its second extra argument.
class MarketInfoPopUP : public InfoPopUP {
 public:
  Ref<IconGenerator> itemIcon;
  Ref<Text> moreInfo;
  Event<std::string> onItemInitialized;

  void UpdateFunctionality(const Args& infos) override;
};

}  // namespace zv
