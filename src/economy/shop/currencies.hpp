#pragma once

#include <map>

#include "economy/shop/cost_type.hpp"
#include "foundation/assets/sorted_scriptable.hpp"
#include "foundation/save/save_priority.hpp"

namespace zv {

/// Whether a value replaces a balance or is added to it.
enum class CurrencyUpdateType { Replace, Add };

/// A balance.
struct Currency {
  CostType type = CostType::soft;
  int value = 0;
  bool isDirty = true;  ///< The value must be read from the save record before it is used.
};

/// A rule by which a balance grows with time.
struct CurrencyGrowth {
  std::string id;    ///< The time to the next growth is published under it.
  int cooldown = 0;  ///< Seconds.
  int growth = 0;
  bool updateOnlyInGame = false;

  float timer = 0;
  bool notInGameTimeChecked = false;
};

/// A configured currency; its `value` is the start balance.
struct CurrencyInfo : Currency, ISorted {
  int sortId = 0;
  int minValue = 0;
  int maxValue = 0;  ///< No upper bound at 0 or below.
  std::vector<CurrencyGrowth> changes;

  int SortingId() const override { return sortId; }
  std::string Name() const override;
  /// The nearest balance within the limits.
  int Clamp(std::int64_t balance) const;
};

/// A named change of a balance.
struct DisposeEvent {
  std::string id;
  CostType currencyType = CostType::soft;
  CurrencyUpdateType updateType = CurrencyUpdateType::Replace;
  SavePriority savePriority = SavePriority::Important;
  int value = 0;
};

/// The data asset "CurrencyStorage": which currencies there are, with their start values and limits.
class CurrencyStorage : public SortedScriptable {
 public:
  std::vector<CurrencyInfo> currencies;
  std::vector<DisposeEvent> disposeEvents;

  void CompareLocalAndRemoteData(const SortedScriptable& remote) override;
  void Sort() override { SortItems(currencies); }

  /// An asset without currencies when the package has none.
  static const CurrencyStorage& Storage();
  static const std::vector<CurrencyInfo>& Currencies() { return Storage().currencies; }
};

/// The player's balances, kept in the save record.
class CurrencyMain {
 public:
  /// 0 for a type that is not configured.
  static int GetCurrency(CostType type);
  /// The result is held within the currency's limits.
  static void UpdateCurrency(CostType type, CurrencyUpdateType updateType, int value,
                             SavePriority savePriority);
  /// With true, every balance is read from the save record again.
  static void SetDirty(bool value);

  static const std::map<CostType, Currency>& Currencies();
  /// This run's own copy of the configuration, in the asset's order.
  static std::vector<CurrencyInfo>& CurrenciesInfos();
};

}  // namespace zv
