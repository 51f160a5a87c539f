#pragma once

#include "engine/ui/dropdown.hpp"
#include "foundation/ui/section_list.hpp"

namespace zv {

/// The pop-up "Error", with one button that closes it.
void ShowErrorPopUp(const std::string& message);

/// The options of a tile. Only one is open at a time, and nothing behind it is blocked.
class CustomizationDropDown : public Dropdown {
 public:
  Event<> selectEvent;
  Event<bool> onShow;
  Event<bool> onShowInversed;
  bool SelectActive = false;  ///< Closing the list counts as choosing its value.

  /// Closes the one that was opened last, choosing nothing.
  static void CloseLast();
  void Close() { DestroyBlocker(CreateBlocker()); }
  void HideNew();

 protected:
  Object* CreateList() override;
  Object* CreateBlocker() override;
  void DestroyBlocker(Object* blocker) override;
  void Operate() override;

 private:
  void ReportShown(bool shown) const;
};

/// A tile of the customization screen: an item in its rarity's colour, or an empty place.
class CustomizationBlockBase : public SectionBlock {
 public:
  /// Something that can be done with the item.
  struct OptionInfo {
    std::string displayName;
    Asset<Sprite> image;
    std::function<void()> action;
  };

  Ref<Object> body;
  std::vector<Ref<Image>> rarityRenderers;  ///< Each keeps its own opacity.
  std::vector<OptionInfo> options;
  std::shared_ptr<const SectionItem> tempInfo;

  void GenerateUI(const ListItem& info) override;
  /// Asks first.
  static void SellItem(const SectionItem& item);
  void Inspect() const;
  void ParseOption(Dropdown* dropdown) const;
};

/// A tile that also shows whether its item is locked, equipped or running out, and offers its options.
class CustomizationBlock : public CustomizationBlockBase {
 public:
  Ref<Object> lockIcon;
  Ref<Object> selectedIcon;
  Ref<Object> temporaryInfoObject;
  Ref<Text> temporaryTimeLeftField;
  Ref<Text> ammountField;
  Ref<CustomizationDropDown> dropdown;

  void GenerateUI(const ListItem& info) override;

 private:
  void OnFrame() override;
};

}  // namespace zv
