/*
 * Finds what a case can give, draws from it by weight, and turns the text of a pack into drops.
 * The entries of a case are gathered from the drop table on the first request and kept by case id;
 * CanDrop() and CountDrop() both work on that list. Packs don't touch the table: their drops are
 * built anew for each call.
 */
#include "economy/shop/drops.hpp"

#include <map>

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "foundation/util/weighted_random.hpp"

namespace zv {
namespace {

struct CaseContents {
  std::map<std::string, std::vector<DropContainer>> sectionDropItems;
};

}  // namespace

const std::vector<DropContainer>& RouletteStorage::Items() {
  const auto* storage = GetStorage<RouletteStorage>("RouletteStorage");
  return (storage ? *storage : state<RouletteStorage>()).dropItems;
}

const std::vector<DropContainer>& RouletteLogic::GetSectionDropItemsList(const std::string& caseId) {
  // An empty result is kept as well. Adding a case to the map doesn't move the other lists, so
  // references to them and the pointers from CountDrop() stay valid.
  const auto [contents, isNew] = state<CaseContents>().sectionDropItems.try_emplace(caseId);
  if (!isNew) return contents->second;
  for (const DropContainer& entry : RouletteStorage::Items()) {
    if (DropContainerBelongToSection(entry, caseId)) contents->second.push_back(entry);
  }
  return contents->second;
}

bool RouletteLogic::DropContainerBelongToSection(const DropContainer& entry, std::string_view caseId) {
  // The order matters: BaseItem() is dereferenced only for an active entry.
  return entry.active() && entry.BaseItem()->BelongsTo(caseId);
}

bool RouletteLogic::CanDrop(const std::string& caseId) {
  return std::ranges::any_of(GetSectionDropItemsList(caseId),
                             [](const DropContainer& entry) { return entry.dropProbability > 0; });
}

const DropContainer* RouletteLogic::CountDrop(const std::string& caseId, const DropContainer* previousItem) {
  if (previousItem) return previousItem;
  const auto& entries = GetSectionDropItemsList(caseId);
  const int index = RndManager::GenerateIndex(entries);
  return index < 0 ? nullptr : &entries[static_cast<std::size_t>(index)];
}

std::vector<DropContainer> RouletteLogic::GenerateDropsFromPack(const std::vector<std::string>& action) {
  if (action.size() < 2) throw DataError("A pack action needs a list of parts");
  std::vector<DropContainer> drops;
  for (const std::string& part : Split(action[1], ',')) {
    // "knife_case[1]" splits into "knife_case" and "1]"; the number must be readable although it
    // isn't used.
    const auto pieces = Split(part, '[');
    if (pieces.size() < 2 || !ParseInt(ReplaceAll(pieces[1], "]", ""))) {
      throw DataError("A part of a pack must look like id[1], not \"" + part + "\"");
    }
    DropContainer drop;
    // Unique only within one pack, as each call starts at temp_0.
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

ZV_DESCRIBE(RouletteStorage, SortedScriptable) {
  ZV_FIELDS(dropItems);
}

}  // namespace zv
