#pragma once

#include "economy/shop/discounts.hpp"
#include "engine/ui/controls.hpp"
#include "foundation/ui/section_list.hpp"

namespace zv {

/// The view of one offer.
class MarketItemUI : public SectionBlock {
 public:
  Offer productInfo;
  Ref<Text> descriptionField;
  Ref<Text> costField;
  std::string costFormat = "{0}";
  Ref<DiscountUI> discount;
  Ref<Object> currencyObject;
  Ref<Image> currencyIcon;
  Ref<Button> button;
  BoolEventGroup ifExist;     ///< Whether the player owns the item; told only with a `productAutoID`.
  std::string productAutoID;  ///< The offer that it shows by itself.

  void GenerateUI(const ListItem& info) override;
  /// Shows that offer by itself from now on; nothing changes when the shop has no such offer.
  void ShowProduct(const std::string& id);
  void RefreshExisting() const;

  /// Through the buy pop-up.
  void TryPurchase() const;
  /// At once, with the shop window's reactions.
  void Purchase() const;
  /// At once, with no reaction but its own.
  void ForcePurchase() const;

 protected:
  void OnStart() override;
  void OnEnable() override { RefreshExisting(); }

 private:
  void ShowCurrency() const;
};

}  // namespace zv
