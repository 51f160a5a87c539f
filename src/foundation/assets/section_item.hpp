#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/icon_types.hpp"
#include "foundation/assets/sorted_scriptable.hpp"

namespace zv {

/// What every listed entry has: an id, the sections it is listed under, its texts and its icon.
struct BaseItem : ISorted {
  std::string id;
  bool active = true;
  int sortID = 0;
  std::vector<std::string> belongedSection;
  std::string displayName;
  std::string description;
  IconGenerateType iconGenerateType = IconGenerateType::fromTemplate;
  IconType iconType = IconType::MarketItem;
  std::string iconName;

  int SortingId() const override { return sortID; }
  std::string Name() const override { return id; }
  bool BelongsTo(std::string_view section) const;
};

/// The kinds of catalogue item.
enum class SectionItemType {
  map,
  skin,
  knife,
  pistol,
  rifle,
  gloves,
  lootbox,
  currency,
  other,
  pack,
  menuEffect
};

/// The inventory section of a kind, which is the kind's name.
std::string SectionName(SectionItemType type);
/// Orders by kind first, and by `sortID` within a kind.
int SortingIdOf(SectionItemType type, int sortID);

/// What a render step puts on a model.
enum class RenderType { Model, Material };

/// One thing to put on a model: a template or a material set, by resource path.
struct RenderStep {
  std::string renderInfo;
  RenderType renderType = RenderType::Model;
};

/// How an item is shown in one model slot.
struct RenderOption {
  std::string optionId;
  std::vector<RenderStep> renderSteps;
};

/// A named extra value of an item.
struct ExtraOption {
  enum class ValueType { Int, Float, String };

  std::string OptionName;
  ValueType Type = ValueType::Int;  ///< Only a remark: readers convert to the type they want.
  std::string Value;
};

/// One item of the catalogue.
struct SectionItem : BaseItem {
  SectionItemType typeInfo = SectionItemType::map;
  int rarity = 0;
  int sellCost = 0;
  std::string buyPopUpName;
  std::string rewardPopUpName;
  std::string inspectPopUpName;
  std::vector<RenderOption> renderOptions;
  std::vector<ExtraOption> extraOptions;

  // Set on copies while the game runs.
  bool TemporaryItem = false;
  bool VipItem = false;

  int SortingId() const override { return SortingIdOf(typeInfo, sortID); }
  /// A copy with the two run-time flags cleared.
  std::shared_ptr<SectionItem> Clone() const;
};

}  // namespace zv
