#pragma once

#include <functional>
#include <string>

namespace zv {

/// The kinds of advertisement.
enum class AdsTypes : unsigned char { Banner, Interstitial, Rewarded };

/// Hears what becomes of the advertisements of one kind, on the main thread.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnLoaded() {}
  virtual void OnFailedToLoad(const std::string& /*message*/) {}
  virtual void OnDisplayed() {}
  virtual void OnFailedToDisplay(const std::string& /*message*/) {}
  virtual void OnClicked() {}
  /// Comes before OnHidden, or not at all.
  virtual void OnRewardReceived() {}
  virtual void OnHidden() {}
};

/// The platform's advertising.
class AdService {
 public:
  /// What the service says of itself once it is ready.
  struct Configuration {
    std::string provider;
  };

  virtual ~AdService() = default;
  virtual void Initialize(const std::string& sdkKey, std::function<void(Configuration)> onInitialized) = 0;
  /// The listener must last as long as the App.
  virtual void Subscribe(AdsTypes type, AdListener& listener) = 0;
  /// Answered by OnLoaded or OnFailedToLoad. A banner is made at the bottom centre, hidden.
  virtual void Load(AdsTypes type, const std::string& adUnitId) = 0;
  /// A full-screen kind answers with OnFailedToDisplay, or with OnDisplayed and in the end OnHidden.
  virtual void Show(AdsTypes type, const std::string& adUnitId) = 0;
  virtual void SetBannerParameter(const std::string& adUnitId, const std::string& key,
                                  const std::string& value) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
};

}  // namespace zv
