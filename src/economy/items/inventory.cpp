/*
 * Keeps what the player owns as save entries: the info text holds the count, with ";" and the
 * expiry after it for a temporary copy, and the filters hold the section and the state tags.
 * Ownership and selection are read from SavingStorage at each query, so no second copy can go
 * stale. EquipItem clears the section's selection, marks the new item, then tells the screen or,
 * when there is none, the wearer. Removals that may leave a section bare end in AfterRemoval,
 * which equips a substitute or reports the change.
 */
#include "economy/items/inventory.hpp"

#include "economy/items/catalogue.hpp"
#include "engine/core/app.hpp"
#include "engine/core/type.hpp"
#include "foundation/save/server_time.hpp"

namespace zv {
namespace {

using Ids = CustomizationMain::Ids;

constexpr const char* kSelected = "selected";
constexpr const char* kTemporary = "temporary";
constexpr const char* kVip = "VIP";
constexpr double kSecondsPerHour = 3600;

/// What the inventory keeps outside the save record.
struct Inventory {
  std::string lastSection = "knife";
  std::map<std::string, Ids> vipItems;
  Ref<LoadoutWearer> wearer;
  Ref<InventoryScreen> screen;
};

/// The count and, for a temporary copy, what follows it: ";" and the expiry.
std::pair<std::string_view, std::string_view> SplitInfo(std::string_view info) {
  // Without a ";" find gives npos, which min turns into the length: "3" splits into "3" and an
  // empty rest, "1;E" into "1" and ";E".
  const std::size_t end = std::min(info.find(';'), info.size());
  return {info.substr(0, end), info.substr(end)};
}

std::string SumAsText(int count, std::int64_t change) {
  // The sum is made in 64 bits and clamped, so adding 1 to INT32_MAX stays there instead of
  // overflowing.
  return std::to_string(std::clamp<std::int64_t>(count + change, INT32_MIN, INT32_MAX));
}

/// A temporary copy keeps its expiry when its count changes.
std::string InfoWithCountChanged(const std::string& id, std::int64_t change) {
  const std::string info = SavingStorage::TryGetValue(id).value_or(SaveContainer()).info;
  // A change of -1 turns "2;E" into "1;E". Without an entry the count starts from 0 and there is
  // no expiry to keep.
  return SumAsText(CustomizationMain::ItemCount(id), change).append(SplitInfo(info).second);
}

/// Equips a random owned item of the section, or failing that of the screen's weapon tabs. False when none
/// is.
bool EquipAnother(const std::string& section) {
  const auto usable = [](const Ids& ids) {
    std::vector<std::shared_ptr<SectionItem>> items;
    for (const std::string& id : ids) {
      if (!CustomizationMain::ItemExist(id)) continue;
      // With `true`, a temporary copy keeps its "_temp" id, so the owned entry is the one
      // equipped. Items that are no longer active give null and are left out.
      if (auto item = TotalItemsStorage::GetItem(id, true)) items.push_back(std::move(item));
    }
    return items;
  };
  auto pool = usable(CustomizationMain::GetItems(section));
  // The wider search needs a screen to name its tabs; without one, an empty section stays empty.
  if (InventoryScreen* screen = state<Inventory>().screen; screen && pool.empty()) {
    pool = usable(CustomizationMain::GetItems(screen->WeaponSections()));
  }
  if (pool.empty()) return false;
  CustomizationMain::EquipItem(*pool[app().Rng().Range(0, static_cast<int>(pool.size()))]);
  return true;
}

void AfterRemoval(const std::string& section, bool wasEquipped) {
  // EquipAnother has already told the screen through EquipItem, so InventoryChanged would be a
  // second notice.
  if (wasEquipped && EquipAnother(section)) return;
  if (InventoryScreen* screen = state<Inventory>().screen) screen->InventoryChanged();
}

/// By the entry's own tag, which holds also when the catalogue no longer has the item.
std::string SectionOf(const SaveContainer& entry) {
  const auto section = std::ranges::find_if(
      entry.filters, [](const std::string& tag) { return ParseEnum<SectionItemType>(tag).has_value(); });
  return section == entry.filters.end() ? std::string() : *section;
}

}  // namespace

int CustomizationMain::ItemCount(std::string_view id) {
  const auto entry = SavingStorage::TryGetValue(id);
  // An unreadable count is 0, which means not owned. A selected VIP item can have such an entry,
  // so IsSelected does not imply ItemExist.
  return entry ? ParseInt(SplitInfo(entry->info).first).value_or(0) : 0;
}

bool CustomizationMain::IsSelected(std::string_view id) {
  const auto entry = SavingStorage::TryGetValue(id);
  return entry && entry->HasFilter(kSelected);
}

void CustomizationMain::AddItem(const std::string& id, int ammount, const std::string& section,
                                SavePriority savePriority) {
  if (section.empty()) return AddItem(id, InfoWithCountChanged(id, ammount), savePriority);
  Ids filters{section};
  // The tags are written anew, so without this an equipped item would lose its mark when units are
  // added.
  if (IsSelected(id)) filters.emplace_back(kSelected);
  AddItem(id, SumAsText(ItemCount(id), ammount), savePriority, filters);
}

void CustomizationMain::AddItem(const std::string& id, const std::string& info, SavePriority savePriority,
                                const std::optional<Ids>& filters) {
  if (!filters) return SavingStorage::Save(SaveContainer{id, info}, SavePriority::Important);
  SavingStorage::Save(SaveContainer{id, info, *filters}, savePriority, true);
}

void CustomizationMain::AddItemForPeriod(const std::string& id, int ammount, float totalHours,
                                         const std::string& section, SavePriority savePriority) {
  const std::string copyId = id + std::string(kTemporarySuffix);
  // This looks at the count, not the expiry: a copy that has run out still blocks a new one until
  // UpdateTemporaryItems removes it. The grant neither adds units nor extends the time.
  if (ItemExist(copyId)) return;
  // 1.5 hours become 5400 seconds. TemporaryTimeLeft measures against the same server clock, so
  // the two must change together.
  const DateTime expiry = ServerNow() + FromSeconds(Round(totalHours * kSecondsPerHour, 3));
  Ids filters{kTemporary};
  if (!section.empty()) filters.insert(filters.begin(), section);
  AddItem(copyId, SumAsText(ItemCount(copyId), ammount) + ";" + expiry.ToString(), savePriority, filters);
}

void CustomizationMain::RemoveItem(const std::string& id) {
  Log::Info("<App>(CustomizationMain) [RemoveItem] " + id);
  SavingStorage::Remove(id);
}

void CustomizationMain::RemoveItem(const std::string& id, int ammount) {
  // Widened before the minus, since the negative of INT32_MIN does not fit an int. Taking 3 from 2
  // writes "-1", and the next line then removes the entry.
  AddItem(id, InfoWithCountChanged(id, -std::int64_t{ammount}), SavePriority::NotImportant);
  if (!ItemExist(id)) RemoveItem(id);
}

Ids CustomizationMain::GetItems(const std::string& section) {
  return GetItems(std::vector{SaveFilter{section, true}});
}

Ids CustomizationMain::GetItems(const std::vector<SaveFilter>& filters) {
  Ids ids;
  for (SaveContainer& entry : SavingStorage::TryGetValues(filters)) ids.push_back(std::move(entry.id));
  return ids;
}

Ids CustomizationMain::GetItems(const std::vector<SectionItemType>& types) {
  Ids sections;
  for (const SectionItemType type : types) sections.push_back(SectionName(type));
  return GetItems(sections);
}

Ids CustomizationMain::GetItems(const Ids& sections) {
  std::vector<SaveFilter> filters;
  // `false` makes meeting one of the filters enough, which gives the union of the sections; `true`
  // makes a filter required.
  for (const std::string& section : sections) filters.push_back({section, false});
  return GetItems(filters);
}

Ids CustomizationMain::GetSelectedItems(const std::string& section) {
  return GetItems(std::vector{SaveFilter{kSelected, true}, SaveFilter{section, true}});
}

Ids CustomizationMain::VipItems(const std::string& section) {
  auto& cache = state<Inventory>().vipItems;
  if (const auto cached = cache.find(section); cached != cache.end()) return cached->second;
  // Nothing is cached without the membership, so the list appears once it is owned. After that the
  // cached list is returned without asking for the membership again.
  if (!ItemExist("vip_membership")) return {};

  Ids& ids = cache[section];
  for (const auto& item : TotalItemsStorage::ActiveItems()) {
    if (item->BelongsTo(kVip) && SectionName(item->typeInfo) == section) ids.push_back(item->id);
  }
  return ids;
}

Duration CustomizationMain::TemporaryTimeLeft(std::string_view id) {
  const auto entry = SavingStorage::TryGetValue(id);
  return entry ? TemporaryTimeLeft(*entry) : Duration();
}

Duration CustomizationMain::TemporaryTimeLeft(const SaveContainer& entry) {
  const auto fields = Split(entry.info, ';');
  // A plain count such as "3" has one field and so no expiry.
  const auto expiry = fields.size() > 1 ? DateTime::Parse(fields[1]) : std::nullopt;
  return expiry ? *expiry - ServerNow() : Duration();
}

void CustomizationMain::UpdateTemporaryItems() {
  for (const SaveContainer& entry : SavingStorage::TryGetValues({SaveFilter{kTemporary, true}})) {
    // Zero counts as run out, so an entry tagged temporary without a readable expiry is removed
    // too.
    if (TemporaryTimeLeft(entry) > Duration()) continue;
    // Asked anew: it may have been equipped in place of a copy that expired just before it.
    const bool wasEquipped = IsSelected(entry.id);
    // The "selected" tag goes with the entry, so it has to be read before this; the section still
    // comes from the loop's own entry.
    RemoveItem(entry.id);
    AfterRemoval(SectionOf(entry), wasEquipped);
  }
}

void CustomizationMain::SelectItem(const std::string& section, const std::string& id, bool isVip) {
  if (!isVip && !ItemExist(id)) return;
  // Getting here without an entry takes a VIP item that is not owned. It gets one with count 0,
  // which carries the selection without making it owned.
  auto entry = SavingStorage::TryGetValue(id).value_or(SaveContainer{id, "0", {section, kSelected, kVip}});
  if (!entry.HasFilter(kSelected)) entry.filters.emplace_back(kSelected);
  SavingStorage::Save(entry, SavePriority::NotImportant, true);
}

void CustomizationMain::DeselectItem(const std::string& /*section*/, const std::string& id) {
  auto entry = SavingStorage::TryGetValue(id);
  // erase returns how many tags it took out, so an item that was not equipped causes no save.
  if (entry && std::erase(entry->filters, kSelected) > 0)
    SavingStorage::Save(*entry, SavePriority::NotImportant, true);
}

void CustomizationMain::DeselectAll(const std::string& section) {
  for (const std::string& id : GetSelectedItems(section)) DeselectItem(section, id);
}

void CustomizationMain::EquipItem(const SectionItem& item) {
  const std::string section = SectionName(item.typeInfo);
  // Must come before SelectItem, or it would clear the new mark as well. The item has to be owned
  // or VIP: for another, SelectItem does nothing and the section is left with nothing equipped.
  DeselectAll(section);
  SelectItem(section, item.id, item.VipItem);
  if (InventoryScreen* screen = state<Inventory>().screen) return screen->SelectWeapon(section);
  TrySelectWeapon(item);
}

void CustomizationMain::TrySelectWeapon(const SectionItem& item) {
  LoadoutWearer* wearer = state<Inventory>().wearer;
  if (!wearer) return;
  const bool isWeapon = std::ranges::count(WeaponTypes, item.typeInfo) > 0;
  if (isWeapon) SetLastSection(SectionName(item.typeInfo));
  // A skin or gloves refresh the wearer too, but leave the last weapon section as it was.
  if (isWeapon || std::ranges::count(SkinType, item.typeInfo) > 0) wearer->ResetWeapon();
}

void CustomizationMain::RemoveAndSelectAnother(const SectionItem& item) {
  const std::string section = SectionName(item.typeInfo);
  const bool wasEquipped = IsSelected(item.id);
  // Needed when units remain: the entry then survives the removal and would stay equipped. It is
  // also still in the pool, so it may be picked again.
  DeselectItem(section, item.id);
  RemoveItem(item.id, 1);
  AfterRemoval(section, wasEquipped);
}

void CustomizationMain::RemoveAndSelectAnother(const std::string& id) {
  // The flag keeps "_temp", so the temporary copy is reduced and not the permanent item. An id
  // without an active item changes nothing.
  if (const auto item = TotalItemsStorage::GetItem(id, true)) RemoveAndSelectAnother(*item);
}

std::string CustomizationMain::LastSection() {
  return state<Inventory>().lastSection;
}

void CustomizationMain::SetLastSection(std::string section) {
  state<Inventory>().lastSection = std::move(section);
}

void CustomizationMain::SetScreen(InventoryScreen* screen) {
  state<Inventory>().screen = screen;
}

void CustomizationMain::SetWearer(LoadoutWearer* wearer) {
  state<Inventory>().wearer = wearer;
}

}  // namespace zv
