/*
 * Lets balances grow by timed rules and publishes the balances in every frame. A rule with a
 * cooldown first makes up for the time away, once, and then advances its own timer; both steps go
 * through AddGrowth(), which holds the result within the currency's limits. Coming back from a
 * pause clears the mark on the rules, so the next frame makes up for time away again. The rules
 * and their timers live in CurrencyMain's copy of the configuration.
 */
#include "economy/shop/currency_system.hpp"

#include "backend/clock/server_clock.hpp"
#include "economy/shop/currencies.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/events/data_binding.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/save/server_time.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {
namespace {

constexpr const char* kPausedKey = "AplicationPaused";

void AddGrowth(const CurrencyInfo& currency, std::int64_t amount) {
  const int balance = CurrencyMain::GetCurrency(currency.type);
  const int grown = currency.Clamp(balance + amount);
  // At a limit nothing changes, so a full balance isn't saved again whenever a cooldown ends.
  if (grown == balance) return;
  CurrencyMain::UpdateCurrency(currency.type, CurrencyUpdateType::Replace, grown, SavePriority::NoSync);
}

/// Makes up for the time that the game was closed or paused.
void CatchUp(const CurrencyInfo& currency, CurrencyGrowth& rule, double secondsAway) {
  // With a cooldown of 60, a growth of 5 and 150 seconds away, two whole cooldowns add 10 and the
  // other 30 seconds go to the timer. The mark is set even when nothing is due.
  if (std::exchange(rule.notInGameTimeChecked, true) || rule.updateOnlyInGame || secondsAway <= 0) return;
  const double cooldowns = std::min<double>(std::floor(secondsAway / rule.cooldown), INT32_MAX);
  AddGrowth(currency, static_cast<std::int64_t>(cooldowns) * rule.growth);
  rule.timer += static_cast<float>(std::fmod(secondsAway, rule.cooldown));
}

void Grow(const CurrencyInfo& currency, CurrencyGrowth& rule) {
  const std::int64_t next = std::int64_t{CurrencyMain::GetCurrency(currency.type)} + rule.growth;
  rule.timer += DeltaTime();
  const float secondsLeft = static_cast<float>(rule.cooldown) - rule.timer;
  // With a balance of 98, a growth of 5 and a limit of 100, no countdown is published, though the
  // 2 that still fit are added when the time is up.
  if (currency.Clamp(next) == next) {
    DataManager::UpdateData(rule.id, ServerTimePinger::FormatTime(std::max(secondsLeft, 0.0f), false));
  }
  if (secondsLeft > 0) return;
  rule.timer = 0;
  AddGrowth(currency, rule.growth);
}

double SecondsSinceLastSave() {
  const auto lastUpdate = ServerTimePinger::LastUpdate();
  return lastUpdate ? ToSeconds(ServerNow() - lastUpdate->dateTime) : 0;
}

void RunGrowthRules() {
  // Read once, because the first rule that adds something moves the last-save date.
  std::optional<double> secondsAway;
  for (CurrencyInfo& currency : CurrencyMain::CurrenciesInfos()) {
    for (CurrencyGrowth& rule : currency.changes) {
      // CatchUp() divides by the cooldown, so 0 must not reach it.
      if (rule.cooldown <= 0) continue;
      if (!secondsAway) secondsAway = SecondsSinceLastSave();
      CatchUp(currency, rule, *secondsAway);
      Grow(currency, rule);
    }
  }
}

void ApplicationPauseUpdate(const Args& args, const std::string& /*key*/) {
  const bool paused = std::any_cast<bool>(args.at(0));
  Log::Info("<App>[ApplicationPauseUpdate] " + ToText(args.at(0)));
  if (paused) return;
  for (CurrencyInfo& currency : CurrencyMain::CurrenciesInfos()) {
    for (CurrencyGrowth& rule : currency.changes) rule.notInGameTimeChecked = false;
  }
}

}  // namespace

CurrencySystemSingltone* CurrencySystemSingltone::Instance() {
  return FindInstance<CurrencySystemSingltone>();
}

void CurrencySystemSingltone::OnCreate() {
  // Comes before the check for a duplicate, so a second launch scene also makes the balances be
  // read again.
  CurrencyMain::SetDirty(true);
  // Signing in runs the launch scene again, while the one from the first run is still there.
  if (Instance() != this) return object->Destroy();
  KeepAcrossScenes::Activate(object);
  ges_Main::AddListener(kPausedKey, this, ApplicationPauseUpdate);
}

void CurrencySystemSingltone::OnFrame() {
  RunGrowthRules();
  for (const CurrencyInfo& currency : CurrencyMain::CurrenciesInfos()) {
    DataManager::UpdateData(currency.Name(), static_cast<float>(CurrencyMain::GetCurrency(currency.type)));
  }
}

void CurrencySystemSingltone::OnDestroy() {
  Log::Info("<App>(CurrencySystemSingltone) [OnDestroy]");
  ges_Main::RemoveListener(kPausedKey, this);
}

ZV_DESCRIBE(CurrencySystemSingltone, Component) {}

}  // namespace zv
