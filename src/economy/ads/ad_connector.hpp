#pragma once

#include <vector>

#include "economy/ads/connectors.hpp"

// The only code that talks to the platform's advertising. The game goes through AdsMain.
namespace zv::AdsConnector {

class Counter;

/// The data asset "AdsConnector/Parameters": the key of the service, and the ad unit of each kind.
struct Parameters {
  /// The ad unit of one kind.
  struct AdsEntityClass {
    AdsTypes Type = AdsTypes::Banner;
    std::string AndroidID;
    std::string IOSID;  ///< Serves every other platform.
  };

  std::string sdkKey;
  std::vector<AdsEntityClass> ads;

  /// Without entries when the package has none.
  static const Parameters& Instance();
};

/// Starts the service, and keeps a connector for each kind.
class Initializator {
 public:
  static void Start();
  static bool IsInitialized();
  /// Makes the connector if need be; null when that can't be done.
  static BaseAds* GetConnector(AdsTypes type);
  /// Without an entry, from the first of its kind in the parameters. It starts loading at once.
  static BaseAds* CreatConnector(AdsTypes type, const Parameters::AdsEntityClass* entry = nullptr);
};

/// The connectors by kind. Callbacks come through the main-thread queue, also when there is no connector.
class Main {
 public:
  /// Starts the service a few seconds from now, so that it doesn't slow the launch.
  static void Init();
  static bool IsReady(AdsTypes type);
  static void Show(AdsTypes type);
  static void Show(AdsTypes type, CloseAction onClosed);
  static void Show(AdsTypes type, ResultAction onResult);
  static void Load(AdsTypes type);
  static void Hide(AdsTypes type);

  /// A counter without an id is ignored; a second one with the same id is logged and left out.
  static void AddCounter(Counter* counter);
  static void RemoveCounter(const Counter* counter);
  static Counter* FindCounter(const std::string& id);
};

}  // namespace zv::AdsConnector
