#pragma once

#include "economy/shop/offer_tiles.hpp"

namespace zv {

/// The shop's cases, each with a button that buys it or, once it is owned, opens it.
class CasesWindow : public SectionFilterManager {
 public:
  ListItems GetSectionItems(const std::string& sectionID) override;
  static void OpenCase(MarketItemUI* ui);

 private:
  void OnFrame() override;
};

/// The tab of one case, with how many of it the player has.
class CaseSelectFitler : public SectionFilterBlock {
 public:
  Ref<Text> casesAmmount;

  /// Takes an int.
  void UpdateFilterInfo(const std::any& info) override;
};

/// One thing that a case may drop.
class ZVCaseBlock : public SectionBlock {
 public:
  Ref<Image> starIcon;
  Event<std::string> onGenerated;  ///< With the item's id.

  void GenerateUI(const ListItem& info) override;
};

/// Shows what each case may drop, and opens the one whose tab is chosen.
class ZVCasesManager : public SectionFilterManager {
 public:
  Ref<Button> openCaseButton;
  std::string lastSectionId;

  static ZVCasesManager* Instance();
  static void OpenCase();

  void SelectFilter(SectionFilterBlock* filter) override;
  ListItems GetSectionItems(const std::string& sectionID) override;
  void UpdateCasesInfo();
  void TryOpenCase();

 private:
  void OnEnable() override { UpdateCasesInfo(); }
};

}  // namespace zv
