/*
 * Resolves an item id to its catalogue entry on first use and keeps the result. SectionItemBase
 * adds a display name of its own and actions to such a reference.
 */
#include "foundation/assets/item_reference.hpp"

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"

namespace zv {
namespace {

// Lets Item return a reference even when the catalogue has no entry: an inactive item with an
// atlas icon.
const SectionItem kMissingItem = [] {
  SectionItem item;
  item.active = false;
  item.iconGenerateType = IconGenerateType::fromAtlas;
  return item;
}();

}  // namespace

const std::shared_ptr<const SectionItem>& SectionItemBaseSimple::BaseItem() const {
  // Looks up just once, so a miss is remembered too, and changing itemId afterwards has no effect.
  if (!std::exchange(initialized_, true)) baseItem_ = service<CatalogueLookup>().Find(itemId);
  return baseItem_;
}

const SectionItem& SectionItemBaseSimple::Item() const {
  return BaseItem() ? *baseItem_ : kMissingItem;
}

std::string SectionItemBase::displayName() const {
  return _displayName.empty() ? SectionItemBaseSimple::displayName() : _displayName;
}

std::vector<std::string> SectionItemBase::Action(bool inversed) const {
  // Several actions share one string: "a;b" gives "a" and "b".
  return Split(inversed ? inversedAction : action, ';');
}

ZV_DESCRIBE(SectionItemBaseSimple) {
  ZV_FIELDS(id);
  type.Field("itemId", &SectionItemBaseSimple::itemId).Names("item").NotInJson();
}

ZV_DESCRIBE(SectionItemBase, SectionItemBaseSimple) {
  ZV_FIELDS(_displayName, sortID, action, inversedAction);
}

}  // namespace zv
