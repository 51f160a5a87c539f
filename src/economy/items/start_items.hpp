#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// Grants and equips what every player starts with, and lets temporary items run out.
class CustomizationInitializator : public Component {
 public:
  /// One start item.
  struct ItemContainer {
    std::string id;
    std::string section;
    int ammount = 1;
    bool selected = false;
  };

  std::vector<ItemContainer> startItems;

  static CustomizationInitializator* Instance();
  /// Grants the start items that are missing, and equips them where they should be.
  static void Refresh();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void GrantStartItems() const;
};

}  // namespace zv
