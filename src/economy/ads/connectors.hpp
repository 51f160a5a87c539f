#pragma once

#include "engine/core/date_time.hpp"
#include "platform/ads/ad_service.hpp"

namespace zv::AdsConnector {

/// Hears that an interstitial is over.
using CloseAction = std::function<void()>;
/// Hears whether a rewarded advertisement earned its reward.
using ResultAction = std::function<void(bool)>;

/// Loads and shows the advertisements of one kind. What a kind doesn't support does nothing.
class BaseAds : public AdListener {
 public:
  BaseAds(AdsTypes type, std::string adUnitId) : type_(type), adUnitId_(std::move(adUnitId)) {}

  bool IsLoaded() const { return isLoaded_; }
  virtual bool IsReady() const { return false; }
  virtual void Show() {}
  virtual void Show(CloseAction /*onClosed*/) {}
  virtual void Show(ResultAction /*onResult*/) {}
  virtual void Load();
  virtual void Hide() {}
  virtual void Destroy() {}

  void OnDisplayed() override;
  void OnClicked() override { Report("Clicked"); }

 protected:
  /// False, with an error logged, before the service is initialised.
  bool CanLoad() const;
  void LoadLater();
  void Report(const char* event) const;
  /// The message behind this connector's tag, for the log.
  std::string Tagged(std::string_view message) const;

  const AdsTypes type_;
  const std::string adUnitId_;
  bool isLoaded_ = false;
};

/// Full-screen advertisements between attempts. A close action runs once, also when nothing could be shown.
class InterstitialAds final : public BaseAds {
 public:
  explicit InterstitialAds(std::string adUnitId) : BaseAds(AdsTypes::Interstitial, std::move(adUnitId)) {}

  using BaseAds::Show;
  bool IsReady() const override { return isLoaded_; }
  void Show() override {
    Show(CloseAction([] {}));
  }
  void Show(CloseAction onClosed) override;

  void OnLoaded() override;
  void OnFailedToLoad(const std::string& message) override;
  void OnFailedToDisplay(const std::string& message) override;
  void OnHidden() override;

 private:
  CloseAction returnAction_;  ///< Set while a showing lasts.
};

/// Advertisements that the player asks for. Each showing reports one result.
class RewardedAds final : public BaseAds {
 public:
  explicit RewardedAds(std::string adUnitId) : BaseAds(AdsTypes::Rewarded, std::move(adUnitId)) {}

  using BaseAds::Show;
  bool IsReady() const override { return isLoaded_; }
  void Show(ResultAction onResult) override;

  void OnLoaded() override;
  void OnFailedToLoad(const std::string& message) override;
  void OnFailedToDisplay(const std::string& message) override;
  void OnRewardReceived() override;
  void OnHidden() override;

 private:
  void Settle(bool earned);

  ResultAction returnAction_;  ///< Set until the showing has its result.
};

/// The banner at the bottom of the screen.
class BannerAds final : public BaseAds {
 public:
  enum class States { None, Loading, Ready, Show };

  explicit BannerAds(std::string adUnitId) : BaseAds(AdsTypes::Banner, std::move(adUnitId)) {}

  using BaseAds::Show;
  /// A request that comes too soon after the last showing is dropped.
  void Show() override;
  void Load() override;
  void Hide() override;

  void OnLoaded() override;
  void OnFailedToLoad(const std::string& message) override;
  void OnClicked() override;

 private:
  States state_ = States::None;
  DateTime lastCall_;
};

/// The kind's name, or its number when it has none.
std::string NameOf(AdsTypes type);

}  // namespace zv::AdsConnector
