#pragma once

#include "economy/customization/loadout.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/marketplace.hpp"
#include "foundation/events/event_blocks.hpp"
#include "foundation/ui/section_list.hpp"

namespace zv {

class ZVRouleteUI;

/// A list of catalogue items. A section id may name several sections, "pistol;rifle".
class CustomizationSectionManager : public SectionFilterManager {
 public:
  enum class ShowType { All, OnlyAvailable, OnlySelected };

  ShowType showType = ShowType::All;
  int EmtyAmmount = 9;  ///< A shorter list is filled up to this with empty tiles.

  /// Each is a SectionItem; null for an empty tile.
  ListItems GetSectionItems(const std::string& sectionID) override;

 private:
  void OnEnable() override { OnFirstRun(); }
};

/// The screen on which items are equipped, inspected, sold and opened. Its slots show what is equipped.
class CustomizationUI : public SelectedItemsController, public InventoryScreen {
 public:
  Ref<CustomizationSectionManager> inventory;
  Ref<CustomizationSectionManager> skins;
  std::vector<Ref<SectionFilterBlock>> weaponSections;
  Event<> onRefreshed;

  /// The screen of the loaded scenes, open or not; null when they have none.
  static CustomizationUI* Instance();
  /// Shows the inventory as it is now, on the screen and on the preview.
  static void Refresh();
  /// Brings up the strip for a case that the player owns.
  static void OpenCase(const std::string& id);
  /// Made when there is none; null when its template is missing.
  static ZVRouleteUI* OpenPanel();
  static void InspectItem(const SectionItem& item);
  static void CloseDropdown();

  void UpdateSelected();
  void UpdateItemsList() const;
  void UpdateFitlers() const;

  void SelectWeapon(const std::string& weapon) override;
  void InventoryChanged() override { Refresh(); }
  std::vector<std::string> WeaponSections() const override;

 private:
  void OnCreate() override;
  void OnEnable() override;
};

/// Tells the scene whether, and how many of, some items are owned.
class CustomizationComponent : public Component, public IMarketplaceCalbacks {
 public:
  /// Items that are counted together.
  struct ItemInfoEventGroup {
    std::string name;
    std::vector<std::string> items;
    StringSceneEventFormated ammountInfo;
    BoolEventGroup ifExisting;
    bool strictExistingCheck = false;  ///< Only the first item decides `ifExisting`.

    void Refresh() const;
  };

  std::vector<ItemInfoEventGroup> itemInfosEvents;

  void RefreshItemsInfos() const;
  void RefreshItemsInfos(const std::string& groupName) const;
  void PurchaseDone(const MarketItem&) override { RefreshItemsInfos(); }
  void PurchaseFailed(const MarketItem&) override { RefreshItemsInfos(); }

 private:
  void OnEnable() override;
};

}  // namespace zv
