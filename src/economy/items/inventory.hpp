#pragma once

#include <array>

#include "foundation/assets/section_item.hpp"
#include "foundation/save/saving_storage.hpp"

namespace zv {

/// The customization screen, as the inventory needs it. Implementers derive from Tracked too.
class InventoryScreen {
 public:
  virtual ~InventoryScreen() = default;
  /// An item of the section has been equipped.
  virtual void SelectWeapon(const std::string& section) = 0;
  /// An item has gone and nothing was equipped in its place.
  virtual void InventoryChanged() = 0;
  /// The sections of its weapon tabs.
  virtual std::vector<std::string> WeaponSections() const = 0;
};

/// The local player of a run, as the inventory needs it. Implementers derive from Tracked too.
class LoadoutWearer {
 public:
  virtual ~LoadoutWearer() = default;
  /// Puts on what is equipped now.
  virtual void ResetWeapon() = 0;
};

/// What the player owns and has equipped, as entries of the save record tagged with their section.
class CustomizationMain {
 public:
  using Ids = std::vector<std::string>;

  static constexpr std::array WeaponTypes{SectionItemType::knife, SectionItemType::rifle,
                                          SectionItemType::pistol};
  static constexpr std::array SkinType{SectionItemType::gloves, SectionItemType::skin};

  static int ItemCount(std::string_view id);
  static bool ItemExist(std::string_view id) { return ItemCount(id) > 0; }
  static bool IsSelected(std::string_view id);

  /// Changes the count by `ammount`. With an empty section the tags stay, and the change is Important.
  static void AddItem(const std::string& id, int ammount, const std::string& section,
                      SavePriority savePriority);
  /// Writes an entry as given. Without filters the tags stay, and the change is Important.
  static void AddItem(const std::string& id, const std::string& info, SavePriority savePriority,
                      const std::optional<Ids>& filters = std::nullopt);
  /// Grants a temporary copy, unless one is running.
  static void AddItemForPeriod(const std::string& id, int ammount, float totalHours,
                               const std::string& section, SavePriority savePriority);
  /// Removes the entry with all its units.
  static void RemoveItem(const std::string& id);
  static void RemoveItem(const std::string& id, int ammount);

  static Ids GetItems(const std::string& section);
  static Ids GetItems(const std::vector<SaveFilter>& filters);
  /// The entries in any of the sections.
  static Ids GetItems(const std::vector<SectionItemType>& types);
  static Ids GetItems(const Ids& sections);
  static Ids GetSelectedItems(const std::string& section);
  /// The catalogue's items of a section that come with the membership; empty for those who never had it.
  static Ids VipItems(const std::string& section);

  /// Zero when there is no entry, or it has no readable expiry.
  static Duration TemporaryTimeLeft(std::string_view id);
  static Duration TemporaryTimeLeft(const SaveContainer& entry);
  /// Removes the temporary copies that have run out, and replaces those that were equipped.
  static void UpdateTemporaryItems();

  /// Marks an owned or VIP item as equipped, leaving the others of its section as they are.
  static void SelectItem(const std::string& section, const std::string& id, bool isVip);
  static void DeselectItem(const std::string& section, const std::string& id);
  static void DeselectAll(const std::string& section);
  /// Makes it the one equipped item of its section, and shows that.
  static void EquipItem(const SectionItem& item);
  /// Has the local player, when there is one, wear a skin or hold a weapon that was just equipped.
  static void TrySelectWeapon(const SectionItem& item);
  /// Removes one unit. When it was equipped, a random owned item takes its place.
  static void RemoveAndSelectAnother(const SectionItem& item);
  static void RemoveAndSelectAnother(const std::string& id);

  /// The weapon section that was shown and held last.
  static std::string LastSection();
  static void SetLastSection(std::string section);

  // Each signs in as it comes up, and is forgotten once it is destroyed.
  static void SetScreen(InventoryScreen* screen);
  static void SetWearer(LoadoutWearer* wearer);
};

}  // namespace zv
