/*
 * Counts deaths and, once the count reaches the remote threshold, tries to show an offer or an
 * interstitial. UpdateDeath takes each new count and leads through ShowInterstitialIfNeeded and
 * TryShowIntersistal to ShowSomething, which chooses what to show. After an attempt, successful or
 * not, the count returns to 0. The death count lies in the shared state, while the totals of shown
 * ads belong to the controller and are stored whenever they change.
 */
#include "economy/ads/ad_pacing.hpp"

#include "backend/remote_settings/remote_settings.hpp"
#include "economy/ads/ad_connector.hpp"
#include "economy/ads/native_ads.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/util/json_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"

namespace zv {
namespace {

constexpr std::string_view kCountsKey = "ShownAdsInfo";

struct PacingState {
  int deathsCount = 0;
};

/// Only 0 is a multiple of 0.
bool IsMultiple(std::int64_t total, std::int64_t of) {
  // The test for 0 comes first because a remainder by 0 is undefined. With 3, the totals 0, 3 and
  // 6 pass.
  return of == 0 ? total == 0 : total % of == 0;
}

bool PacingIsOff() {
  return InGameAdsController::Threshold() <= 0 || AdsMain::InterstitialDisabled();
}

}  // namespace

ZV_DESCRIBE(InGameAdsController::ShownCounts) {
  ZV_FIELDS(Intersistal, Rewarded, Native);
}

ZV_DESCRIBE(InGameAdsController, Component) {
  ZV_FIELDS(discounts, nextAdInfo, NoAttemptsEvent, NewAttemptsEvent);
}

InGameAdsController* InGameAdsController::Instance() {
  return FindInstance<InGameAdsController>();
}

int InGameAdsController::DeathsCount() {
  return state<PacingState>().deathsCount;
}

int InGameAdsController::Threshold() {
  return rms_Main::GetInt("ads_DeathsForAd");
}

int InGameAdsController::TotalAds() const {
  return shownAdds.Intersistal + shownAdds.Rewarded + shownAdds.Native;
}

void InGameAdsController::OnStart() {
  // Read before the discount check below, which depends on the totals. Missing or unreadable
  // counts leave the present ones.
  shownAdds = JsonManager::FromJson<ShownCounts>(StoredSettings::GetString(kCountsKey)).value_or(shownAdds);
  RegisterListener();
  CheckShownAddAmmount();
  UpdateDeath(0);
}

void InGameAdsController::OnFrame() {
  const VRelController* player = VRelController::LocalController();
  if (player && !player->IsPaused()) AdsMain::BannerDestroy(true, false);
}

void InGameAdsController::OnDestroy() {
  AdsMain::BannerDestroy(true, true);
}

void InGameAdsController::UpdateDeath(int count) {
  InGameAdsController* self = Instance();
  if (!self) return;
  state<PacingState>().deathsCount = count;
  const bool off = PacingIsOff();
  // With a threshold of 5, a count of 3 shows "2 ATTEMPTS". A count of 5 invokes NoAttemptsEvent,
  // hides the labels because 0 are left, and tries to show something. That attempt calls this
  // method again with 0, which is below the threshold, so the recursion ends there.
  if (!off && count >= Threshold()) self->NoAttemptsEvent.Invoke();
  self->ShowAttemptsLeft(off ? 0 : Threshold() - count);
  self->ShowInterstitialIfNeeded(nullptr);
}

void InGameAdsController::ShowAttemptsLeft(int attempts) const {
  const char* words = attempts == 1 ? " ATTEMPT BEFORE THE NEXT AD!" : " ATTEMPTS BEFORE THE NEXT AD!";
  for (const auto& label : nextAdInfo) {
    label->object->SetActive(attempts > 0);
    if (attempts > 0) label->text = std::to_string(attempts) + words;
  }
}

void InGameAdsController::AfterAdIfDue(const AdsMain::OnIntClosed& action) {
  InGameAdsController* self = Instance();
  // False means that nothing has run the action or will run it later, so it runs here. On true it
  // must not run again.
  if (!self || !self->ShowInterstitialIfNeeded(action)) action();
}

bool InGameAdsController::ShowInterstitialIfNeeded(const AdsMain::OnIntClosed& del) {
  const int threshold = Threshold();
  return threshold > 0 && DeathsCount() >= threshold && TryShowIntersistal(del);
}

bool InGameAdsController::TryShowIntersistal(const AdsMain::OnIntClosed& del) {
  // With pacing off nothing is shown, but the steps below still start a new round of attempts.
  const std::optional<AddType> shown = PacingIsOff() ? std::nullopt : ShowSomething(del);
  if (shown) AddShown(*shown);
  NewAttemptsEvent.Invoke();
  UpdateDeath(0);
  // An interstitial was given `del` and runs it on closing, so a call here would run it twice. An
  // offer doesn't take it, so it runs now, after the count has gone back to 0.
  if (shown && shown != AddType::Intersistal && del) del();
  return shown.has_value();
}

std::optional<AddType> InGameAdsController::ShowSomething(const AdsMain::OnIntClosed& onInterstitialClosed) {
  if (NativeAdsStorage::AdsAmmountRefreshTime().Check("IntersistalsAmmount")) {
    // Native isn't reset, so the total starts again from the number of real-money offers shown.
    shownAdds.Intersistal = shownAdds.Rewarded = 0;
    StoreCounts();
  }
  // The total doesn't include the ad about to be shown. With alternations of 3 here and 6 for
  // ad-paid offers, a total of 3 tries a real-money offer, a total of 6 tries an ad-paid one first
  // while their limit isn't reached, and a total of 4 goes straight to the interstitial. When no
  // offer can be shown, the interstitial is tried as well.
  if (IsMultiple(TotalAds(), NativeAdsStorage::IntersistalAlternation())) {
    const bool adPaidIsDue = shownAdds.Rewarded < NativeAdsStorage::RewardedAmmount() &&
                             IsMultiple(TotalAds(), NativeAdsStorage::RewardedAlternation());
    if (adPaidIsDue && NativeAds::TryShow({CostType::ad}, 0)) return AddType::Rewarded;
    if (NativeAds::TryShow({CostType::real}, 0)) return AddType::Native;
  }
  if (!AdsConnector::Main::IsReady(AdsTypes::Interstitial)) return std::nullopt;
  AdsMain::ShowInterstitial(onInterstitialClosed);
  return AddType::Intersistal;
}

void InGameAdsController::AddShown(AddType type) {
  switch (type) {
    case AddType::Rewarded: ++shownAdds.Rewarded; break;
    case AddType::Intersistal: ++shownAdds.Intersistal; break;
    case AddType::Native: ++shownAdds.Native; break;
  }
  StoreCounts();
  CheckShownAddAmmount();
}

void InGameAdsController::StoreCounts() const {
  StoredSettings::SetString(kCountsKey, JsonManager::ToJson(shownAdds));
  StoredSettings::Flush();
}

void InGameAdsController::CheckShownAddAmmount() const {
  // Reaching the number exactly is enough. The check runs at the start and after each shown ad, so
  // the badges are activated again each time past it.
  if (TotalAds() < NativeAdsStorage::AdsAmmountBeforeDiscount()) return;
  for (const auto& badge : discounts) badge->Activate();
}

}  // namespace zv
