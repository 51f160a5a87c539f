/*
 * Starts the advertising service and passes the game's requests to one connector for each kind of
 * ad. Main::Init delays Initializator::Start, whose callback stores the configuration and only
 * then creates the connectors, because CreatConnector refuses to work before that. Showing and
 * loading go through GetConnector, which may create a lacking connector, while IsReady and Hide
 * only look for an existing one. The shared ConnectorState owns the connectors and also holds the
 * register of counters by id.
 */
#include "economy/ads/ad_connector.hpp"

#include <map>

#include "economy/ads/ad_triggers.hpp"
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/threads/timers.hpp"
#include "foundation/threads/worker_pool.hpp"

namespace zv {

ZV_ENUM(AdsTypes, Banner, Interstitial, Rewarded);

ZV_DESCRIBE(AdsConnector::Parameters::AdsEntityClass) {
  ZV_FIELDS(Type, AndroidID, IOSID);
}

ZV_DESCRIBE(AdsConnector::Parameters) {
  ZV_FIELDS(sdkKey, ads);
}

}  // namespace zv

namespace zv::AdsConnector {
namespace {

constexpr double kStartDelayMs = 3000;
const std::string kTag = "<AdsConnector.Api.Initializator> ";
// Parameters::Instance returns a reference, so the empty parameters must be an object that stays
// alive.
const Parameters kNoParameters;

#ifdef __ANDROID__
// A pointer to the member that holds this platform's id, so that CreatConnector needs no platform
// branch of its own.
constexpr auto kAdUnitId = &Parameters::AdsEntityClass::AndroidID;
#else
constexpr auto kAdUnitId = &Parameters::AdsEntityClass::IOSID;
#endif

struct ConnectorState {
  // Empty until the service has called back; IsInitialized tests just this.
  std::optional<AdService::Configuration> status;
  std::map<AdsTypes, std::unique_ptr<BaseAds>> apiConnectors;
  std::map<std::string, Ref<Counter>> counters;
};

/// Quietly: readiness and hiding are asked for in every frame, also before the service is up.
BaseAds* ExistingConnector(AdsTypes type) {
  const auto& connectors = state<ConnectorState>().apiConnectors;
  const auto found = connectors.find(type);
  return found == connectors.end() ? nullptr : found->second.get();
}

std::unique_ptr<BaseAds> MakeConnector(AdsTypes type, const std::string& adUnitId) {
  switch (type) {
    case AdsTypes::Banner: return std::make_unique<BannerAds>(adUnitId);
    case AdsTypes::Interstitial: return std::make_unique<InterstitialAds>(adUnitId);
    case AdsTypes::Rewarded: return std::make_unique<RewardedAds>(adUnitId);
  }
  // Reached only by a value outside the enumerators. CreatConnector logs the null.
  return nullptr;
}

}  // namespace

const Parameters& Parameters::Instance() {
  const auto asset = Resources::Load<Parameters>("AdsConnector/Parameters");
  return asset ? *asset : kNoParameters;
}

void Initializator::Start() {
  service<AdService>().Initialize(Parameters::Instance().sdkKey, [](AdService::Configuration configuration) {
    state<ConnectorState>().status = std::move(configuration);
    // If two entries have the same kind, the first one wins: for the second, CreatConnector
    // returns the connector that is already there. The search by kind further down also takes the
    // first.
    for (const auto& entry : Parameters::Instance().ads) CreatConnector(entry.Type, &entry);
    Debugger::Log(kTag + "[Initialized]");
  });
}

bool Initializator::IsInitialized() {
  return state<ConnectorState>().status.has_value();
}

BaseAds* Initializator::GetConnector(AdsTypes type) {
  if (BaseAds* connector = ExistingConnector(type)) return connector;
  Debugger::Log(kTag + "[GetConnector] Can't find connector for ads type: " + NameOf(type));
  // Before the service is up this gives null and logs an error. Afterwards it can still give null,
  // when the parameters have no entry of this kind.
  return CreatConnector(type);
}

BaseAds* Initializator::CreatConnector(AdsTypes type, const Parameters::AdsEntityClass* entry) {
  if (!IsInitialized()) {
    Debugger::Error(kTag + "[CreatConnector] Not Initialized");
    return nullptr;
  }
  // Making a second one would destroy the connector that was handed to Subscribe and that callers
  // may still hold by pointer.
  if (BaseAds* connector = ExistingConnector(type)) return connector;
  if (!entry) {
    const auto& ads = Parameters::Instance().ads;
    const auto first = std::ranges::find(ads, type, &Parameters::AdsEntityClass::Type);
    if (first == ads.end()) return nullptr;
    entry = &*first;
  }
  auto made = MakeConnector(type, entry->*kAdUnitId);
  if (!made) {
    Debugger::Error(kTag + "[CreatConnector] Can't find case for ads type: " + NameOf(type));
    return nullptr;
  }
  // The map takes ownership first. The reference stays valid afterwards, since the connector lives
  // on the heap and later insertions don't move it. Subscribing comes before Load, so that the
  // connector is already known to the service when loading begins.
  BaseAds& connector = *(state<ConnectorState>().apiConnectors[type] = std::move(made));
  service<AdService>().Subscribe(type, connector);
  connector.Load();
  Debugger::Log(kTag + "[CreatConnector] " + NameOf(type) + " Connector created");
  return &connector;
}

void Main::Init() {
  TimerBehavior::After(kStartDelayMs, Initializator::Start);
}

bool Main::IsReady(AdsTypes type) {
  const BaseAds* connector = ExistingConnector(type);
  return connector && connector->IsReady();
}

void Main::Show(AdsTypes type) {
  if (BaseAds* connector = Initializator::GetConnector(type)) connector->Show();
}

void Main::Show(AdsTypes type, CloseAction onClosed) {
  if (BaseAds* connector = Initializator::GetConnector(type)) return connector->Show(std::move(onClosed));
  // With no connector the action is still queued, so a caller that waits for the ad to close can
  // go on.
  ThreadsBehavior::SyncTask(std::move(onClosed));
}

void Main::Show(AdsTypes type, ResultAction onResult) {
  if (BaseAds* connector = Initializator::GetConnector(type)) return connector->Show(std::move(onResult));
  // No ad was shown, so the result is false, and a caller that gives a reward on true gives none.
  ThreadsBehavior::SyncTask([onResult] { onResult(false); });
}

void Main::Load(AdsTypes type) {
  if (BaseAds* connector = Initializator::GetConnector(type)) connector->Load();
}

void Main::Hide(AdsTypes type) {
  if (BaseAds* connector = ExistingConnector(type)) connector->Hide();
}

void Main::AddCounter(Counter* counter) {
  if (counter->Id.empty()) return;
  if (FindCounter(counter->Id)) {
    return Debugger::Error("<AdsConnector.Main> [AddCounter] Two counters have the id " + counter->Id);
  }
  state<ConnectorState>().counters[counter->Id] = counter;
}

void Main::RemoveCounter(const Counter* counter) {
  // Compares the object and not just the id. A counter that was left out as a duplicate has the
  // same id as the registered one, and its removal must not take that one out. A counter with an
  // empty id was never added, so nothing matches it.
  if (FindCounter(counter->Id) == counter) state<ConnectorState>().counters.erase(counter->Id);
}

Counter* Main::FindCounter(const std::string& id) {
  const auto& counters = state<ConnectorState>().counters;
  const auto found = counters.find(id);
  return found == counters.end() ? nullptr : found->second.Get();
}

}  // namespace zv::AdsConnector
