#pragma once

#include "economy/shop/marketplace.hpp"
#include "economy/shop/offer_tiles.hpp"
#include "foundation/ui/pop_ups.hpp"

namespace zv {

/// Paints its pictures and texts in the colour of an item's rarity.
class RarityTint : public Component {
 public:
  std::vector<Ref<Graphic>> targets;  ///< Each keeps its own opacity.
  Ref<Text> label;                    ///< Gets the rarity's name.

  void ShowRarity(const std::string& itemId) const;
};

/// An offer on the shop's shelves, which also shows its rarity and whether it is owned.
class ShopTile : public MarketItemUI, public IMarketplaceCalbacks {
 public:
  Ref<RarityTint> rarity;
  BoolEventGroup onOwned;    ///< Whether it is sold only once, and the player has it.
  BoolEventGroup onAdOffer;  ///< Whether it is paid by watching an advertisement.
  Ref<Text> stock;           ///< How many the player has, or that a rental is running.
  float describedFrom = 0;   ///< The height of a grid's cell from which the description shows.

  void GenerateUI(const ListItem& info) override;
  void PurchaseDone(const MarketItem&) override { ShowAgain(); }

 private:
  void OnEnable() override;
  void OnLateFrame() override;
  void ShowAgain();
};

/// An item among the contents of a case or a pack.
class ContentTile : public SectionBlock {
 public:
  Ref<RarityTint> rarity;

  void GenerateUI(const ListItem& info) override;
};

/// The buy pop-up of a case or a pack. Its extra argument is a vector<DropContainer>.
class CaseInfoPopUp : public InfoPopUP {
 public:
  Ref<Object> caseBlockTemplate;
  Ref<Object> content;

  void UpdateFunctionality(const Args& infos) override;
};

}  // namespace zv
