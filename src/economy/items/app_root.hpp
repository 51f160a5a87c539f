#pragma once

#include "economy/items/rewards.hpp"
#include "economy/shop/marketplace.hpp"
#include "engine/scene/component.hpp"
#include "foundation/assets/item_reference.hpp"
#include "foundation/save/save_priority.hpp"
#include "foundation/settings/settings.hpp"

namespace zv {

/// The app root: sets what holds for the whole game, and is the one way by which anything is granted.
class MainVrelManager : public Component, public ISettingChangeListener, public IMarketplaceCalbacks {
 public:
  Event<> onCreated;

  static MainVrelManager* Instance();

  /// Runs the item's grant action. Throws DataError when that is malformed or adds an unknown item.
  ///
  ///   add;1      add;1;if_not_exist      add;1;24;ForPeriod      add;1;12/31/2030 23:59:59;UntilDate
  ///   remove     remove;if_exist         pack;knife_case[1],gloves_case_1[1]
  static void ParseAction(const SectionItemBase& item, SavePriority savePriority, bool inversed = false);
  /// Throws what ParseAction would throw, and changes nothing.
  static void CheckAction(const SectionItemBase& item);
  /// Words for the player when the action would fail, or would be skipped because the item is owned.
  static std::optional<std::string> WhyNotGrantable(const SectionItemBase& item);
  /// The reward as it is shown, granted too when `parse` is set. Null for an unknown item.
  static std::shared_ptr<RewardContainer> RewardParse(const RewardInfo& info, bool parse);
  /// Whether both have as many tokens, and `b` has every token of `a` but its last.
  static bool ActionsEquivalent(const std::vector<std::string>& a, const std::vector<std::string>& b);

  /// Writes a map to the error log, an entry a line.
  template <class Map>
  static void DebugDict(const Map& dictionary) {
    std::string text;
    for (const auto& [key, value] : dictionary)
      text += ToText(std::any(key)) + ":" + ToText(std::any(value)) + "\n";
    Log::Error(text);
  }

  /// From now on, what is bought is granted.
  void InitializeMarketplace() { MarketplaceMain::RegisterListener(this); }
  void PurchaseDone(const MarketItem& item) override;
  void SettingChanged(const std::string& id, float value, bool force) override;

 private:
  void OnCreate() override;
};

}  // namespace zv
