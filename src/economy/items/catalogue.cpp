/*
 * Answers item lookups by scanning the one catalogue asset, with an empty catalogue in its place
 * when there is none. Find shares the catalogue's constant item, while GetItem hands out a clone
 * that the caller may change. The parent and option queries go through FindOption, which reads the
 * catalogue's own items.
 */
#include "economy/items/catalogue.hpp"

#include "engine/core/describe.hpp"
#include "foundation/editor/workbook_writer.hpp"

namespace zv {
namespace {

constexpr std::string_view kParentOption = "Parent";

// Storage returns a reference to this, so it has to live as long as the program.
const TotalItemsStorage kEmptyCatalogue{};

// The pointer leads into the catalogue's item, not into a copy, so it holds for as long as the
// catalogue keeps that item.
const ExtraOption* FindOption(std::string_view itemId, std::string_view name) {
  const auto item = TotalItemsStorage::Find(itemId);
  if (!item) return nullptr;
  const auto option = std::ranges::find(item->extraOptions, name, &ExtraOption::OptionName);
  return option == item->extraOptions.end() ? nullptr : &*option;
}

}  // namespace

XMLTableInfo TotalItemsStorage::Export() const {
  XMLTableInfo::XMLList sheet{"Total", {"DisplayName", "Description", "IconPath"}};
  for (const auto& item : items) {
    const std::string iconLink = "/icons/" + item->iconName + ".png";
    sheet.blocks.push_back(
        {item->id, {{item->displayName}, {item->description}, {item->iconName, iconLink}}});
  }
  return {"TotalItemsStorage", {std::move(sheet)}};
}

const TotalItemsStorage& TotalItemsStorage::Storage() {
  const auto* storage = GetStorage<TotalItemsStorage>("TotalItemsStorage");
  return storage ? *storage : kEmptyCatalogue;
}

Color TotalItemsStorage::RarityColor(int rarity) {
  const auto& colors = RarityColors();
  // With three colours, rarity 5 gives index 2 and rarity -1 gives index 0. The empty check comes
  // first because clamp needs an upper bound that is not below the lower.
  return colors.empty() ? Color() : colors[std::clamp(rarity, 0, static_cast<int>(colors.size()) - 1)];
}

TotalItemsStorage::ItemList TotalItemsStorage::ActiveItems() {
  return GetFilteredItems([](const SectionItem&) { return true; }, true);
}

TotalItemsStorage::ItemList TotalItemsStorage::GetFilteredItems(
    const std::function<bool(const SectionItem&)>& filter, bool onlyActive) {
  ItemList found;
  for (const auto& item : Items()) {
    if ((item->active || !onlyActive) && filter(*item)) found.push_back(item);
  }
  return found;
}

TotalItemsStorage::ItemList TotalItemsStorage::GetItemsWithOneParent(std::string_view id,
                                                                     bool includingParent) {
  const ExtraOption* parent = FindOption(id, kParentOption);
  if (!parent) return {};
  const auto inFamily = [&](const SectionItem& item) {
    // The parent's own item passes the next test too only when one of its options holds its id.
    if (!includingParent && item.id == parent->Value) return false;
    return std::ranges::find(item.extraOptions, parent->Value, &ExtraOption::Value) !=
           item.extraOptions.end();
  };
  return GetFilteredItems(inFamily, false);
}

std::shared_ptr<const SectionItem> TotalItemsStorage::Find(std::string_view id) {
  for (const auto& item : Items()) {
    if (item->id == id) return item;
  }
  return nullptr;
}

std::shared_ptr<SectionItem> TotalItemsStorage::GetItem(std::string_view id, bool checkForTemp) {
  // "knife_temp" looks up "knife". The copy's id becomes "knife_temp" again with `checkForTemp`,
  // and stays "knife" without it.
  const std::string plainId = ReplaceAll(id, kTemporarySuffix, "");
  for (const auto& item : Items()) {
    if (!item->active || item->id != plainId) continue;
    auto copy = item->Clone();
    copy->TemporaryItem = checkForTemp && Contains(id, kTemporarySuffix);
    if (copy->TemporaryItem) copy->id += kTemporarySuffix;
    return copy;
  }
  return nullptr;
}

template <class T>
T TotalItemsStorage::GetExtraOptionValue(std::string_view itemID, std::string_view optionName,
                                         bool checkParent) {
  const ExtraOption* option = FindOption(itemID, optionName);
  // The item's own option wins, and the search goes up one level at most: a parent's parent is not
  // asked.
  if (!option && checkParent) {
    if (const ExtraOption* parent = FindOption(itemID, kParentOption))
      option = FindOption(parent->Value, optionName);
  }
  return option ? FromValue<T>(option->Value) : T();
}

// The template's body is in this file, so another result type needs its own line here to link.
template std::string TotalItemsStorage::GetExtraOptionValue(std::string_view, std::string_view, bool);
template int TotalItemsStorage::GetExtraOptionValue(std::string_view, std::string_view, bool);
template float TotalItemsStorage::GetExtraOptionValue(std::string_view, std::string_view, bool);

ZV_DESCRIBE(TotalItemsStorage, SortedScriptable) {
  ZV_FIELDS(items, rarityColors);
}

}  // namespace zv
