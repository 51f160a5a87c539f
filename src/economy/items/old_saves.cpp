/*
 * Moves values left under old keys into the save record, then clears the old places. Refresh
 * drives it: each configured container is checked first, then the arrays of item numbers are
 * turned into items, an obsolete settings entry is dropped, and the two array keys are deleted.
 * The numbers mean something only through NumberCatalogue, which rebuilds them from the order of
 * the active catalogue items. A second run changes nothing that the first has already moved,
 * because a filled target entry or a deleted key stops it.
 */
#include "economy/items/old_saves.hpp"

#include <map>

#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/currencies.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "foundation/util/cryptography.hpp"

namespace zv {
namespace {

using SaveType = OldSavesReciever::Container::SaveType;
using ItemsByNumber = std::map<int, std::shared_ptr<const SectionItem>>;

// The numbers under this key are looked up among pistols and rifles as well as knives.
constexpr std::string_view kKnivesKey = "knives_slotsID";
constexpr std::string_view kGlovesKey = "gloves_slotsID";

/// The numbers that earlier versions knew the items by.
struct OldNumbering {
  // Knives, pistols and rifles share this map, so their number ranges must stay apart. Gloves
  // count from 1 again and need a map of their own.
  ItemsByNumber weapons;
  ItemsByNumber gloves;
};

// Hands out numbers in catalogue order, one counter per kind. The first plain knife gets 1, the
// second 2, the first elite knife 12, the first pistol 21 and the first rifle 25. Reordering the
// active items, or putting a new one before others of its kind, changes which item an old number
// stands for.
OldNumbering NumberCatalogue() {
  OldNumbering numbering;
  int knife = 1, eliteKnife = 12, pistol = 21, rifle = 25, gloves = 1;
  for (const auto& item : TotalItemsStorage::ActiveItems()) {
    const auto number = [&](ItemsByNumber& items, int& counter) {
      // A number that is taken is not given twice: the earlier item keeps it, the later one gets
      // none, and the counter stays where it is.
      if (items.try_emplace(counter, item).second) ++counter;
    };
    switch (item->typeInfo) {
      case SectionItemType::knife:
        number(numbering.weapons, Contains(item->id, "elite") ? eliteKnife : knife);
        break;
      case SectionItemType::pistol: number(numbering.weapons, pistol); break;
      case SectionItemType::rifle: number(numbering.weapons, rifle); break;
      case SectionItemType::gloves: number(numbering.gloves, gloves); break;
      default: break;
    }
  }
  return numbering;
}

/// Base64 of a type byte and 32-bit little-endian integers. Throws DataError.
std::vector<int> DecodeIntegers(std::string_view text) {
  constexpr char kIntegerArray = 1;
  constexpr std::size_t kWidth = 4;
  const std::string bytes = FromBase64(text);
  // One type byte plus whole integers leaves a remainder of 1. Empty input leaves 0 and is refused
  // here, so front() below has a byte to read.
  if (bytes.size() % kWidth != 1) throw DataError("its length is wrong");
  if (bytes.front() != kIntegerArray) throw DataError("it is no array of integers");
  std::vector<int> numbers;
  for (std::size_t at = 1; at < bytes.size(); at += kWidth) {
    std::uint32_t number = 0;
    // Runs from the highest byte down to the lowest: 05 01 00 00 becomes 0x00000105, which is 261.
    // The cast to an unsigned byte keeps values from 0x80 up from spreading their sign into the
    // higher bits.
    for (std::size_t i = kWidth; i-- > 0;) number = number << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    numbers.push_back(static_cast<int>(number));
  }
  return numbers;
}

// A missing key and a damaged array both give an empty list, so one bad array does not keep
// Refresh from finishing.
std::vector<int> ReadOldArray(std::string_view key) try {
  return StoredSettings::HasKey(key) ? DecodeIntegers(StoredSettings::GetString(key)) : std::vector<int>();
} catch (const DataError& error) {
  Log::Error("The old save " + std::string(key) + " is damaged: " + error.what());
  return {};
}

void Grant(const std::vector<int>& numbers, const ItemsByNumber& items) {
  for (const int number : numbers) {
    const auto found = items.find(number);
    // A number that no active item has is passed over, and the rest of the list is still granted.
    if (found == items.end()) continue;
    const SectionItem& item = *found->second;
    CustomizationMain::AddItem(item.id, 1, SectionName(item.typeInfo), SavePriority::NotImportant);
  }
}

/// Null when the key is missing or holds another kind of value.
std::optional<std::string> ReadOldKey(SaveType type, const std::string& key) {
  // Reads the key with two different fallbacks. A stored 7 comes back as "7" both times and is
  // accepted; a missing key gives "0" and then "1", and the difference shows that nothing was
  // there. A stored 0 is thereby still told from a missing key.
  const auto read = [&](int fallback) {
    if (type == SaveType::prefsInt) return std::to_string(StoredSettings::GetInt(key, fallback));
    if (type == SaveType::prefsFloat)
      return ToText(StoredSettings::GetFloat(key, static_cast<float>(fallback)));
    return StoredSettings::GetString(key, std::to_string(fallback));
  };
  return read(0) == read(1) ? std::optional(read(0)) : std::nullopt;
}

}  // namespace

ZV_ENUM(OldSavesReciever::Container::SaveType, prefsInt, prefsString, prefsFloat, savingMangager);

ZV_DESCRIBE(OldSavesReciever::Container) {
  ZV_FIELDS(saveType, baseSaveId, targetSaveId, filters);
}

ZV_DESCRIBE(OldSavesReciever, Component) {
  ZV_FIELDS(containers);
  ZV_OPERATIONS(Refresh);
}

void OldSavesReciever::Container::Check() const {
  // An entry under the new id wins, and the old value then stays where it is.
  if (SavingStorage::TryGetValue(targetSaveId)) return;
  if (saveType == SaveType::savingMangager) {
    const auto old = SavingStorage::TryGetValue(baseSaveId);
    if (!old) return;
    // Saved under the new id before the old entry is removed, so the value is in the record at
    // each moment between.
    SavingStorage::Save(SaveContainer{targetSaveId, old->info, old->filters}, SavePriority::Important, true);
    return SavingStorage::Remove(baseSaveId);
  }
  // The other three types come from the stored settings and are saved as text, with the
  // container's own filters.
  const auto text = ReadOldKey(saveType, baseSaveId);
  if (!text) return;
  Log::Error(*text);  // The old key is about to go, so its value stays where it can be found.
  SavingStorage::Save(SaveContainer{targetSaveId, *text, filters});
  StoredSettings::DeleteKey(baseSaveId);
  StoredSettings::Flush();
}

OldSavesReciever* OldSavesReciever::Instance() {
  return FindInstance<OldSavesReciever>();
}

void OldSavesReciever::OnCreate() {
  KeepAcrossScenes::Activate(object);
  Refresh();
}

// Containers need an instance in the scene; the steps after them run without one.
void OldSavesReciever::Refresh() {
  if (const OldSavesReciever* self = Instance()) {
    for (const Container& container : self->containers) container.Check();
  }
  CheckCustomization();
  CheckSettings();
  // Must come after CheckCustomization, which reads both keys but does not delete them. While they
  // exist, another call would grant the same items again.
  StoredSettings::DeleteKey(kKnivesKey);
  StoredSettings::DeleteKey(kGlovesKey);
  StoredSettings::Flush();
  CurrencyMain::SetDirty(true);  // A balance may be among what was moved.
}

void OldSavesReciever::CheckCustomization() {
  const OldNumbering numbering = NumberCatalogue();
  Grant(ReadOldArray(kKnivesKey), numbering.weapons);
  Grant(ReadOldArray(kGlovesKey), numbering.gloves);
}

void OldSavesReciever::CheckSettings() {
  constexpr std::string_view kOldSettings = "SavedSettings";
  // This entry is dropped without being carried over.
  if (SavingStorage::TryGetValue(kOldSettings)) SavingStorage::Remove(kOldSettings);
}

}  // namespace zv
