/*
 * Passes the game's requests for advertisements on to AdsConnector::Main, naming the kind by
 * AdsTypes. It keeps no state of its own: ownership is looked up anew for each banner request.
 */
#include "economy/ads/ads_main.hpp"

#include "economy/ads/ad_connector.hpp"
#include "economy/items/inventory.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/component.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/threads/timers.hpp"

namespace zv {

void AdsMain::Initialize() {
  Debugger::Log("<AdsMain> [Initialize] Start Initialization.");
}

// One of the three items is enough. ShowInterstitial doesn't ask this, so a caller for whom
// ownership matters has to ask first.
bool AdsMain::InterstitialDisabled() {
  return CustomizationMain::ItemExist("vip_membership") || CustomizationMain::ItemExist("vip_membership_2") ||
         CustomizationMain::ItemExist("remove_ads");
}

bool AdsMain::RewardedIsReady() {
  return AdsConnector::Main::IsReady(AdsTypes::Rewarded);
}

void AdsMain::ShowBanner() {
  // A pause in the first seconds of the game is no error.
  if (!AdsConnector::Initializator::IsInitialized() || InterstitialDisabled()) return;
  AdsConnector::Main::Show(AdsTypes::Banner);
}

void AdsMain::BannerDestroy(bool /*loadAgain*/, bool /*force*/) {
  AdsConnector::Main::Hide(AdsTypes::Banner);
}

void AdsMain::ShowInterstitial(OnIntClosed del) {
  if (!del) return AdsConnector::Main::Show(AdsTypes::Interstitial);
  AdsConnector::Main::Show(AdsTypes::Interstitial, std::move(del));
}

// Unlike `del`, `result` isn't tested for being empty, so pass a real function.
void AdsMain::ShowRewarded(RewardedShowingResult result) {
  AdsConnector::Main::Show(AdsTypes::Rewarded, std::move(result));
}

/// Lets a scene take the banner away, a moment later.
class EventListener : public Component {
 public:
  // The delayed task captures nothing, so it doesn't need the component to exist any more after
  // the 500 ms.
  static void DisableBanner() {
    constexpr double kDelayMs = 500;
    TimerBehavior::After(kDelayMs, [] { AdsMain::BannerDestroy(true, true); });
  }
};

ZV_DESCRIBE(EventListener, Component) {
  ZV_OPERATIONS(DisableBanner);
}

}  // namespace zv
