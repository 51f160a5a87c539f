/*
 * Keeps the balances in the save record, with a cached copy of them for this run. Currencies()
 * refreshes dirty entries from the record before it hands them out, and UpdateCurrency() writes
 * the record and marks its entry dirty again, so the record has the last word. Limits and growth
 * rules come from the wallet's own copy of the asset; CompareLocalAndRemoteData() changes the
 * asset it is called on, not that copy.
 */
#include "economy/shop/currencies.hpp"

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "foundation/save/saving_storage.hpp"
#include "foundation/util/cloner.hpp"

namespace zv {
namespace {

const CurrencyStorage kNoCurrencies{};

/// The configuration of this run, and the balances as last read.
struct Wallet {
  Wallet() {
    // Each balance starts dirty, so the configured start value counts only until a readable record
    // is found. Of two entries with the same type, the first gives the start value.
    for (const CurrencyInfo& info : infos)
      balances.try_emplace(info.type, Currency{info.type, info.value, true});
  }

  std::vector<CurrencyInfo> infos = Cloner::Clone(CurrencyStorage::Currencies());
  std::map<CostType, Currency> balances;
};

/// A balance that is missing or unreadable keeps the value it had.
void Reread(Currency& balance) {
  // The record's id is the constant's name, so after a renaming the old record would no longer be
  // found.
  if (const auto entry = SavingStorage::TryGetValue(EnumName(balance.type))) {
    balance.value = ParseInt(entry->info).value_or(balance.value);
  }
  balance.isDirty = false;
}

// Only rules that exist on both sides change; a remote rule with a new id is ignored. The running
// timer isn't touched.
void MergeRules(std::vector<CurrencyGrowth>& rules, const std::vector<CurrencyGrowth>& remoteRules) {
  for (CurrencyGrowth& rule : rules) {
    const auto remote = std::ranges::find(remoteRules, rule.id, &CurrencyGrowth::id);
    if (remote == remoteRules.end()) continue;
    rule.growth = remote->growth;
    rule.cooldown = remote->cooldown;
    rule.updateOnlyInGame = remote->updateOnlyInGame;
  }
}

}  // namespace

std::string CurrencyInfo::Name() const {
  return EnumName(type);
}

// With limits of 0 and 100, 130 gives 100 and -5 gives 0. The lower limit is applied last, so it
// wins if the two contradict. The 64-bit argument lets callers pass a sum that would overflow an
// int.
int CurrencyInfo::Clamp(std::int64_t balance) const {
  const std::int64_t upper = maxValue > 0 ? maxValue : INT32_MAX;
  return static_cast<int>(std::max<std::int64_t>(minValue, std::min(balance, upper)));
}

void CurrencyStorage::CompareLocalAndRemoteData(const SortedScriptable& remote) {
  const auto& remoteCurrencies = dynamic_cast<const CurrencyStorage&>(remote).currencies;
  for (CurrencyInfo& currency : currencies) {
    const auto match = std::ranges::find(remoteCurrencies, currency.type, &CurrencyInfo::type);
    if (match == remoteCurrencies.end()) continue;
    currency.maxValue = match->maxValue;
    currency.minValue = match->minValue;
    currency.value = match->value;
    MergeRules(currency.changes, match->changes);
  }
}

const CurrencyStorage& CurrencyStorage::Storage() {
  const auto* storage = GetStorage<CurrencyStorage>("CurrencyStorage");
  return storage ? *storage : kNoCurrencies;
}

const std::map<CostType, Currency>& CurrencyMain::Currencies() {
  auto& balances = state<Wallet>().balances;
  for (auto& [type, balance] : balances) {
    if (balance.isDirty) Reread(balance);
  }
  return balances;
}

std::vector<CurrencyInfo>& CurrencyMain::CurrenciesInfos() {
  return state<Wallet>().infos;
}

int CurrencyMain::GetCurrency(CostType type) {
  const auto& balances = Currencies();
  const auto balance = balances.find(type);
  return balance == balances.end() ? 0 : balance->second.value;
}

void CurrencyMain::UpdateCurrency(CostType type, CurrencyUpdateType updateType, int value,
                                  SavePriority savePriority) {
  auto& wallet = state<Wallet>();
  const auto info = std::ranges::find(wallet.infos, type, &CurrencyInfo::type);
  if (info == wallet.infos.end()) {
    SavingStorage::Save(SaveContainer{EnumName(type), std::to_string(value)}, savePriority);
    return SetDirty(true);
  }

  // The record may have been merged with the server's since the last read; an Add must build on that.
  Currency& balance = wallet.balances.at(type);
  Reread(balance);
  // With a balance of 90 and an upper limit of 100, Add 20 makes 110 and saves 100, while Replace
  // 20 saves 20.
  balance.value =
      info->Clamp(std::int64_t{value} + (updateType == CurrencyUpdateType::Add ? balance.value : 0));
  SavingStorage::Save(SaveContainer{EnumName(type), std::to_string(balance.value)}, savePriority);
  balance.isDirty = true;
}

void CurrencyMain::SetDirty(bool value) {
  for (auto& [type, balance] : state<Wallet>().balances) balance.isDirty = value;
}

ZV_ENUM(CostType, soft, real, exp, energy, ad);
ZV_ENUM(CurrencyUpdateType, Replace, Add);

ZV_DESCRIBE(Currency) {
  ZV_FIELDS(type, value, isDirty);
}

// timer and notInGameTimeChecked are left out, being the state of a run and not configuration.
ZV_DESCRIBE(CurrencyGrowth) {
  ZV_FIELDS(id, cooldown, growth, updateOnlyInGame);
}

ZV_DESCRIBE(CurrencyInfo, Currency) {
  ZV_FIELDS(sortId, minValue, maxValue, changes);
}

ZV_DESCRIBE(DisposeEvent) {
  ZV_FIELDS(id, currencyType, updateType, savePriority, value);
}

ZV_DESCRIBE(CurrencyStorage, SortedScriptable) {
  ZV_FIELDS(currencies, disposeEvents);
}

}  // namespace zv
