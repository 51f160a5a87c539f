#pragma once

#include "foundation/assets/item_reference.hpp"

namespace zv {

/// Something that a case or a pack gives.
struct DropContainer : SectionItemBase {
  int dropProbability = 0;  ///< Its weight in a draw.
  bool isDefault = false;
};

/// The rules of what cases and packs give.
class RouletteLogic {
 public:
  /// One drop for each part of the list in the action's second token, "knife_case[1],gloves_case_1[2]".
  /// A part gives one unit, whatever its number. Throws DataError when the list is malformed.
  static std::vector<DropContainer> GenerateDropsFromPack(const std::vector<std::string>& action);
};

}  // namespace zv
