/*
 * Drives one advertisement of each kind through loading, showing and closing, between the game's
 * calls and the events that AdService sends back. Interstitial and rewarded showings keep the
 * caller's action in `returnAction_`, which also marks the showing as running; the closing,
 * failing or rewarding event takes it out and queues it with SyncTask. Banners have no action and
 * follow `state_` instead: None, Loading, Ready, Show, and back to Ready when hidden.
 */
#include "economy/ads/connectors.hpp"

#include <fmt/core.h>

#include "economy/ads/ad_connector.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/threads/timers.hpp"
#include "foundation/threads/worker_pool.hpp"

namespace zv::AdsConnector {
namespace {

constexpr double kReloadDelayMs = 3000;
constexpr std::chrono::milliseconds kBannerInterval{3000};

}  // namespace

std::string NameOf(AdsTypes type) {
  switch (type) {
    case AdsTypes::Banner: return "Banner";
    case AdsTypes::Interstitial: return "Interstitial";
    case AdsTypes::Rewarded: return "Rewarded";
  }
  return std::to_string(static_cast<int>(type));
}

void BaseAds::Load() {
  if (!CanLoad()) return;
  isLoaded_ = false;
  service<AdService>().Load(type_, adUnitId_);
}

void BaseAds::OnDisplayed() {
  isLoaded_ = false;
  Report("Showed");
}

bool BaseAds::CanLoad() const {
  if (!Initializator::IsInitialized()) Debugger::Error(Tagged("[Load] Ads Not Initialized."));
  return Initializator::IsInitialized();
}

void BaseAds::LoadLater() {
  // The task holds a bare `this`, so the connector has to live until the delay has passed.
  TimerBehavior::After(kReloadDelayMs, [this] { Load(); });
}

void BaseAds::Report(const char* event) const {
  am_Stratum::Event("ADSConnector", NameOf(type_), event);
}

std::string BaseAds::Tagged(std::string_view message) const {
  return fmt::format("<AdsConnector.Api.{}Ads> {}", NameOf(type_), message);
}

void InterstitialAds::Show(CloseAction onClosed) {
  // A request during a showing opens nothing, but its action is still queued, so a caller that
  // waits for it can go on.
  if (returnAction_) return ThreadsBehavior::SyncTask(std::move(onClosed));
  // Stored before the service is called, so that an event raised during that call already finds
  // it. An empty action would leave the showing unmarked, which is why Show() passes one that does
  // nothing.
  returnAction_ = std::move(onClosed);
  Debugger::Log(Tagged("[Show]"));
  Report("Show");
  service<AdService>().Show(type_, adUnitId_);
  isLoaded_ = false;
}

void InterstitialAds::OnLoaded() {
  isLoaded_ = true;
  Debugger::Log(Tagged("[OnLoaded]"));
  Report("Loaded");
}

void InterstitialAds::OnFailedToLoad(const std::string& message) {
  Debugger::Error(Tagged("[OnFailedToLoad] Load Ad Faild: " + message));
  isLoaded_ = false;
  Report("OnFailedToLoad");
}

void InterstitialAds::OnFailedToDisplay(const std::string& message) {
  isLoaded_ = false;
  Debugger::Error(Tagged("[OnAdOpeningFailed] Failed: " + message));
  Report("OpeningFailed");
  // A failed showing ends like a closed one: the action is queued and the next load is scheduled.
  OnHidden();
}

void InterstitialAds::OnHidden() {
  // The exchange empties the member as the action is queued, so a second event can't run it again
  // and the action itself may start a new showing.
  if (returnAction_) ThreadsBehavior::SyncTask(std::exchange(returnAction_, nullptr));
  LoadLater();
}

void RewardedAds::Show(ResultAction onResult) {
  if (returnAction_) return ThreadsBehavior::SyncTask([onResult] { onResult(false); });
  Report("Show");
  returnAction_ = std::move(onResult);
  service<AdService>().Show(type_, adUnitId_);
}

void RewardedAds::OnLoaded() {
  isLoaded_ = true;
  Report("Loaded");
}

void RewardedAds::OnFailedToLoad(const std::string& message) {
  Debugger::Error(Tagged("[OnFailedToLoad] Load Ad Faild: " + message));
  isLoaded_ = false;
  Report("FailedToLoad");
}

void RewardedAds::OnFailedToDisplay(const std::string& message) {
  Debugger::Error(Tagged("[OnFailedToLoad] Show Ad Failed: " + message));
  isLoaded_ = false;
  Report("FailedToShow");
  Settle(false);
}

void RewardedAds::OnRewardReceived() {
  Report("EarnedReward");
  Settle(true);
  LoadLater();
}

void RewardedAds::OnHidden() {
  Settle(false);
  LoadLater();
}

void RewardedAds::Settle(bool earned) {
  // The first result wins. After a reward, Settle(true) has emptied the action, so the
  // Settle(false) from OnHidden ends here.
  if (!returnAction_) return;
  ThreadsBehavior::SyncTask([action = std::exchange(returnAction_, nullptr), earned] { action(earned); });
}

void BannerAds::Load() {
  // Loads only from None, which is the state at the start and after a failed load. Calls while a
  // banner is loading, ready or on screen do nothing.
  if (!CanLoad() || state_ != States::None) return;
  state_ = States::Loading;
  service<AdService>().Load(type_, adUnitId_);
  service<AdService>().SetBannerParameter(adUnitId_, "adaptive_banner", "false");
}

void BannerAds::Show() {
  const DateTime now = app().DeviceClock().UtcNow();
  // The interval runs from the last showing that went through; dropped requests don't extend it.
  // With a showing at 0 s that is hidden at 1 s, a request at 2 s is dropped and one at 3 s
  // passes.
  if (state_ != States::Ready || now - lastCall_ < kBannerInterval) return;
  state_ = States::Show;
  service<AdService>().Show(type_, adUnitId_);
  lastCall_ = now;
  Debugger::Log(Tagged("[Show]"));
  Report("Show");
}

void BannerAds::Hide() {
  if (state_ != States::Show) return;
  state_ = States::Ready;
  service<AdService>().HideBanner(adUnitId_);
  Debugger::Log(Tagged("[Hide]"));
  Report("Hide");
}

void BannerAds::OnLoaded() {
  // A load can finish while the banner is on screen. Going to Ready then would make Hide return
  // early and leave the banner up.
  if (state_ != States::Show) state_ = States::Ready;
  Debugger::Log(Tagged("[OnLoaded]"));
  Report("Loaded");
}

void BannerAds::OnFailedToLoad(const std::string& message) {
  state_ = States::None;
  Debugger::Error(Tagged("[OnFailedToLoad] Load Ad Faild: " + message));
  Report("FailedToLoad");
}

void BannerAds::OnClicked() {
  BaseAds::OnClicked();
  // The state stays, so that no banner comes back before the screen that asked for this one has closed.
  service<AdService>().HideBanner(adUnitId_);
}

}  // namespace zv::AdsConnector
