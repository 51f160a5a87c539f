#include "economy/shop/drops.hpp"

#include "engine/core/describe.hpp"

namespace zv {

std::vector<DropContainer> RouletteLogic::GenerateDropsFromPack(const std::vector<std::string>& action) {
  if (action.size() < 2) throw DataError("A pack action needs a list of parts");
  std::vector<DropContainer> drops;
  for (const std::string& part : Split(action[1], ',')) {
    const auto pieces = Split(part, '[');
    if (pieces.size() < 2 || !ParseInt(ReplaceAll(pieces[1], "]", ""))) {
      throw DataError("A part of a pack must look like id[1], not \"" + part + "\"");
    }
    DropContainer drop;
    drop.id = "temp_" + std::to_string(drops.size());
    drop.itemId = pieces[0];
    drop.action = "add;1";
    drops.push_back(std::move(drop));
  }
  return drops;
}

ZV_DESCRIBE(DropContainer, SectionItemBase) {
  ZV_FIELDS(dropProbability, isDefault);
}

}  // namespace zv
