#pragma once

#include "foundation/assets/item_reference.hpp"

namespace zv {

/// Something that a case or a pack gives.
struct DropContainer : SectionItemBase {
  int dropProbability = 0;  ///< Its weight in a draw.
  bool isDefault = false;

  int Probability() const { return dropProbability; }
};

/// The data asset "RouletteStorage": the drop table of the cases and of the loot on maps.
class RouletteStorage : public SortedScriptable {
 public:
  std::vector<DropContainer> dropItems;

  void Sort() override { SortItems(dropItems); }

  /// Empty when the package has no table.
  static const std::vector<DropContainer>& Items();
};

/// The rules of what cases and packs give.
class RouletteLogic {
 public:
  /// The entries of a case in table order, as they were when it was first asked for.
  static const std::vector<DropContainer>& GetSectionDropItemsList(const std::string& caseId);
  static bool DropContainerBelongToSection(const DropContainer& entry, std::string_view caseId);
  /// Whether any entry of the case has a chance.
  static bool CanDrop(const std::string& caseId);
  /// `previousItem` when there is one, else a draw by weight. Null when the case can't drop anything.
  static const DropContainer* CountDrop(const std::string& caseId,
                                        const DropContainer* previousItem = nullptr);

  /// One drop for each part of the list in the action's second token, "knife_case[1],gloves_case_1[2]".
  /// A part gives one unit, whatever its number. Throws DataError when the list is malformed.
  static std::vector<DropContainer> GenerateDropsFromPack(const std::vector<std::string>& action);
};

}  // namespace zv
