#pragma once

#include "foundation/assets/section_item.hpp"

namespace zv {

/// The catalogue as references need it. The application provides it.
class CatalogueLookup {
 public:
  virtual ~CatalogueLookup() = default;
  /// The first item with that id, active or not; null when there is none.
  virtual std::shared_ptr<const SectionItem> Find(std::string_view id) const = 0;
};

/// A record that stands for a catalogue item. When the item is missing, it reads as blank and inactive.
struct SectionItemBaseSimple {
  std::string id;
  std::string itemId;  ///< Only the package sets it; JSON doesn't carry it.

  virtual ~SectionItemBaseSimple() = default;

  /// The catalogue's item, or null. It is looked up once, also when it is not found.
  const std::shared_ptr<const SectionItem>& BaseItem() const;

  bool active() const { return Item().active; }
  SectionItemType typeInfo() const { return Item().typeInfo; }
  const std::vector<std::string>& belongedSection() const { return Item().belongedSection; }
  IconGenerateType iconGenerateType() const { return Item().iconGenerateType; }
  IconType iconType() const { return Item().iconType; }
  int rarity() const { return Item().rarity; }
  const std::vector<RenderOption>& renderOptions() const { return Item().renderOptions; }
  virtual std::string displayName() const { return Item().displayName; }
  virtual std::string description() const { return Item().description; }
  virtual std::string iconName() const { return Item().iconName; }

 private:
  const SectionItem& Item() const;

  mutable bool initialized_ = false;
  mutable std::shared_ptr<const SectionItem> baseItem_;
};

/// A reference with a name and an order of its own, and the actions that grant it and take it back.
struct SectionItemBase : SectionItemBaseSimple, ISorted {
  std::string _displayName;
  int sortID = 0;
  std::string action;
  std::string inversedAction;

  std::string displayName() const override;
  int SortingId() const override { return SortingIdOf(typeInfo(), sortID); }
  std::string Name() const override { return id; }
  /// The action split at ";", with empty pieces kept.
  std::vector<std::string> Action(bool inversed) const;
};

}  // namespace zv
