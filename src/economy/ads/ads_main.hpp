#pragma once

#include <functional>

namespace zv {

/// Advertising as the game sees it. Callbacks come in a later frame: Bind them to whatever they use.
class AdsMain {
 public:
  using OnIntClosed = std::function<void()>;
  using RewardedShowingResult = std::function<void(bool)>;

  static void Initialize();

  /// The player owns a membership or "remove_ads", and sees only the advertisements they ask for.
  static bool InterstitialDisabled();
  static bool RewardedIsReady();

  /// Unless advertisements are off. It takes the 800 by 104 canvas units at the bottom centre.
  static void ShowBanner();
  /// Hides the banner, whatever the arguments say.
  static void BannerDestroy(bool loadAgain, bool force);
  /// Whatever the player owns. `del` may be empty; it runs once, also when nothing could be shown.
  static void ShowInterstitial(OnIntClosed del);
  /// `result` runs once: with false when the advertisement is missing, fails or is closed early.
  static void ShowRewarded(RewardedShowingResult result);
};

}  // namespace zv
