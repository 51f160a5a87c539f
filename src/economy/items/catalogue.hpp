#pragma once

#include <functional>

#include "foundation/assets/item_reference.hpp"

namespace zv {

struct XMLTableInfo;

/// What the id of an item's temporary copy ends in.
inline constexpr std::string_view kTemporarySuffix = "_temp";

/// The data asset "TotalItemsStorage": every item that the game knows. It never changes while the game runs.
class TotalItemsStorage : public SortedScriptable {
 public:
  using ItemList = std::vector<std::shared_ptr<const SectionItem>>;
  static constexpr int MaxRarity = 5;

  ItemList items;
  std::vector<Color> rarityColors;  ///< By rarity. The last one also marks VIP items.

  void Sort() override { SortItems(items); }
  /// The names, descriptions and icons as a table for the authoring tools.
  XMLTableInfo Export() const;

  /// An empty catalogue when the package has none.
  static const TotalItemsStorage& Storage();
  static const ItemList& Items() { return Storage().items; }
  static const std::vector<Color>& RarityColors() { return Storage().rarityColors; }
  /// That of the nearest rarity that has one; white when none has.
  static Color RarityColor(int rarity);
  static ItemList ActiveItems();
  static ItemList GetFilteredItems(const std::function<bool(const SectionItem&)>& filter, bool onlyActive);
  /// The items that name the same "Parent" as this one in any of their extra options.
  static ItemList GetItemsWithOneParent(std::string_view id, bool includingParent);

  /// The catalogue's own item with exactly this id, active or not; null when there is none.
  static std::shared_ptr<const SectionItem> Find(std::string_view id);
  /// A copy of the active item, ignoring "_temp" in the id; null when there is none.
  /// With `checkForTemp`, such an id gives a copy that keeps the ending and is marked temporary.
  static std::shared_ptr<SectionItem> GetItem(std::string_view id, bool checkForTemp = false);

  /// An extra option as std::string, int or float; with `checkParent` the item named by "Parent" stands in.
  /// Empty or 0 when there is none. Throws DataError when it is not a T.
  template <class T = std::string>
  static T GetExtraOptionValue(std::string_view itemID, std::string_view optionName, bool checkParent);
};

/// Answers item references from the catalogue.
class PackagedCatalogue final : public CatalogueLookup {
 public:
  std::shared_ptr<const SectionItem> Find(std::string_view id) const override {
    return TotalItemsStorage::Find(id);
  }
};

}  // namespace zv
