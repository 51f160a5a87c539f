/*
 * Gives catalogue items their sort order and their copies, and describes their fields and enums,
 * with the two run-time flags left out of the description.
 */
#include "foundation/assets/section_item.hpp"

#include "engine/core/describe.hpp"

namespace zv {

bool BaseItem::BelongsTo(std::string_view section) const {
  return std::ranges::find(belongedSection, section) != belongedSection.end();
}

std::string SectionName(SectionItemType type) {
  return EnumName(type);
}

// Each kind gets a block of 100000 numbers: sortID 5 gives 100006 for map (0) and 200006 for skin
// (1). Kinds are sure to stay apart while sortID lies in 0 to 99999. The sum is made in 64 bits
// and then narrowed to int.
int SortingIdOf(SectionItemType type, int sortID) {
  constexpr std::int64_t kIdsPerType = 100000;
  return static_cast<int>(sortID + (static_cast<std::int64_t>(type) + 1) * kIdsPerType + 1);
}

std::shared_ptr<SectionItem> SectionItem::Clone() const {
  auto copy = std::make_shared<SectionItem>(*this);
  copy->TemporaryItem = false;
  copy->VipItem = false;
  return copy;
}

ZV_ENUM(IconType, MarketItem, Map, UIElements, Ranks, News, CountryFlag);
ZV_ENUM(IconGenerateType, fromTemplate, fromAtlas);
ZV_ENUM(SectionItemType, map, skin, knife, pistol, rifle, gloves, lootbox, currency, other, pack, menuEffect);
ZV_ENUM(RenderType, Model, Material);
ZV_ENUM(ExtraOption::ValueType, Int, Float, String);

ZV_DESCRIBE(BaseItem) {
  ZV_FIELDS(id, active, sortID, belongedSection, displayName, description, iconGenerateType, iconType,
            iconName);
}

ZV_DESCRIBE(RenderStep) {
  ZV_FIELDS(renderInfo, renderType);
}

ZV_DESCRIBE(RenderOption) {
  ZV_FIELDS(optionId, renderSteps);
}

ZV_DESCRIBE(ExtraOption) {
  ZV_FIELDS(OptionName, Type, Value);
}

ZV_DESCRIBE(SectionItem, BaseItem) {
  ZV_FIELDS(typeInfo, rarity, sellCost, buyPopUpName, rewardPopUpName, inspectPopUpName, renderOptions,
            extraOptions);
}

}  // namespace zv
