/*
 * Plays the ad service by hand, so that the tests decide when an ad loads, shows, pays out, closes
 * or fails. The fixture hands a scripted service to the game; the ad code subscribes its listeners
 * there, and a test fires those listeners and then reads back which loads, shows and hides were
 * asked for. The record is emptied as it is read, so an expectation covers what happened since the
 * previous reading. Callbacks and delays need game time, which is why tests step or run the game
 * between an event and its check. The later tests put counters, scene triggers and the pacing by
 * deaths on top of the same service.
 */
#include <map>

#include "backend/remote_settings/remote_settings.hpp"
#include "economy/ads/ad_connector.hpp"
#include "economy/ads/ad_pacing.hpp"
#include "economy/ads/ad_triggers.hpp"
#include "economy/ads/native_ads.hpp"
#include "economy/items/inventory.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "support/note_taker.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using enum AdsTypes;

/// Writes down what it is asked; the test plays the answers.
struct ScriptedAds final : AdService {
  // Answers before it returns, with a default configuration, so any wait that a test measures
  // comes from the ad code and not from the service.
  void Initialize(const std::string&, std::function<void(Configuration)> done) override { done({}); }
  // Keeps one listener for a type; a later subscription for the same type replaces it. The
  // pointers are not owned.
  void Subscribe(AdsTypes type, AdListener& listener) override { to[type] = &listener; }
  void Load(AdsTypes, const std::string& unit) override { calls.push_back("load:" + unit); }
  void Show(AdsTypes, const std::string& unit) override { calls.push_back("show:" + unit); }
  void SetBannerParameter(const std::string&, const std::string&, const std::string&) override {}
  void HideBanner(const std::string&) override { calls.push_back("hide"); }
  // Hands over the calls in the order they came, parted by spaces, and leaves the list empty for
  // the next expectation.
  std::string Take() { return Join(std::exchange(calls, {}), " "); }

  std::map<AdsTypes, AdListener*> to;
  std::vector<std::string> calls;
};

class Ads : public testing::Test {
 protected:
  Ads() { Provide(); }

  // A restarted game has to be given a service again, so this is also called after Restart. The
  // new service starts with no listeners and no calls.
  void Provide() {
    ads = std::make_shared<ScriptedAds>();
    game.Enter().Provide<AdService>(ads);
  }
  void StartLoaded() {
    AdsConnector::Initializator::Start();
    // Reports a loaded ad to whatever has subscribed by now, so Start has to come first. The Take
    // below drops the load calls, and tests begin with an empty record.
    for (const auto& [type, listener] : ads->to) listener->OnLoaded();
    ads->Take();
  }
  // Builds the pacing controller with the threshold as the parameter ads_DeathsForAd. The asset
  // has to be replaced before rms_Main::Init, and the controller is spawned after both.
  InGameAdsController* SpawnPacing(int threshold) {
    Resources::Replace("RemoteSettings/ParametersAsset",
                       CookData("{type: rms_Parameters, Storage: SelfStorage, Parameters: "
                                "[{Key: ads_DeathsForAd, Value: '" +
                                std::to_string(threshold) + "'}]}"));
    game.AllowError("Response is null");  // There is no server, so the defaults hold.
    rms_Main::Init(false);
    Spawn("template: Launch/MessageCanvas");
    auto* pacing = Spawn("{InGameAdsController: {nextAdInfo: [Left]}, children: [{name: Left, Text: {}}]}")
                       ->Get<InGameAdsController>();
    game.Step();
    return pacing;
  }

  TestGame game;
  std::shared_ptr<ScriptedAds> ads;
};

// The request comes before the ads have started, so it is answered with false instead of being
// kept waiting.
TEST_F(Ads, StartThreeSecondsLateAndReleaseWhoeverAsksSooner) {
  game.ExpectError("[CreatConnector] Not Initialized");
  AdsConnector::Main::Init();
  std::string results;
  AdsMain::ShowRewarded([&](bool earned) { results += earned ? "earned" : "missed"; });
  game.Run(2.9);
  EXPECT_EQ(results, "missed");
  EXPECT_EQ(ads->Take(), "");
  // 2.9 + 0.3 = 3.2 seconds, just past the three-second delay; at 2.9 nothing had been loaded yet.
  game.Run(0.3);
  EXPECT_EQ(ads->Take(), "load:banner load:interstitial load:rewarded");
  EXPECT_FALSE(AdsMain::RewardedIsReady());
  // Asking for a load is not enough: the ad counts as ready once the service reports it.
  ads->to[Rewarded]->OnLoaded();
  EXPECT_TRUE(AdsMain::RewardedIsReady());
}

TEST_F(Ads, ARewardedShowingReportsOneResult) {
  StartLoaded();
  game.ExpectError("Show Ad Failed: no fill");
  AdListener& service = *ads->to[Rewarded];
  // Pairs the events of one showing with the full list of results. A list shows a missing or
  // doubled answer, which a single bool would hide: two rewards before the close still give one
  // true.
  const std::vector<std::pair<std::function<void()>, std::vector<bool>>> cases{
      {[&] { service.OnDisplayed(), service.OnRewardReceived(), service.OnHidden(); }, {true}},
      {[&] { service.OnDisplayed(), service.OnHidden(); }, {false}},
      {[&] { service.OnFailedToDisplay("no fill"); }, {false}},
      {[&] { service.OnRewardReceived(), service.OnRewardReceived(), service.OnHidden(); }, {true}},
  };
  for (const auto& [play, expected] : cases) {
    std::vector<bool> results;
    AdsMain::ShowRewarded([&](bool earned) { results.push_back(earned); });
    play();
    // The results are compared after two steps, and no new load is reported in between, so the
    // rewarded ad is not ready afterwards.
    game.Step(2);
    EXPECT_EQ(results, expected);
    EXPECT_FALSE(AdsMain::RewardedIsReady());
  }
}

TEST_F(Ads, ACloseCallbackRunsForItsOwnShowingAlsoWhenThatFails) {
  StartLoaded();
  int closed = 0;
  AdsMain::ShowInterstitial([&] { ++closed; });
  // While the ad is on screen the caller waits; it is OnHidden that lets it go on.
  game.Step(2);
  EXPECT_EQ(closed, 0);
  ads->to[Interstitial]->OnHidden();
  game.Run(2.9);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads->Take(), "show:interstitial");
  // The replacement is loaded about three seconds after the close: not by 2.9, but by 3.2.
  game.Run(0.3);
  EXPECT_EQ(ads->Take(), "load:interstitial");

  // A showing without a callback must not run the one left from the showing before, so the count
  // stays at 1.
  AdsMain::ShowInterstitial(nullptr);
  ads->to[Interstitial]->OnHidden();
  game.Step(2);
  EXPECT_EQ(closed, 1);

  game.ExpectError("[OnAdOpeningFailed] Failed: expired");
  AdsMain::ShowInterstitial([&] { ++closed; });
  // A failed showing releases its caller as well, or the game would wait for a close that does not
  // come.
  ads->to[Interstitial]->OnFailedToDisplay("expired");
  game.Step(2);
  EXPECT_EQ(closed, 2);
}

TEST_F(Ads, TheBannerKeepsItsDistanceAndStaysAwayFromOwners) {
  StartLoaded();
  // Asks for the banner, takes it away again and lets two seconds pass, so successive calls ask at
  // 0, 2 and 4 seconds. The request at 2 is too close to the first showing, the one at 4 is far
  // enough.
  const auto flash = [&] {
    AdsMain::ShowBanner();
    ads->to[Banner]->OnLoaded();  // A refresh must not make it forget that it shows.
    AdsMain::BannerDestroy(true, true);
    game.Run(2);
    return ads->Take();
  };
  EXPECT_EQ(flash(), "show:banner hide");
  EXPECT_EQ(flash(), "");
  EXPECT_EQ(flash(), "show:banner hide");
  // Makes four seconds since the last showing, the distance that was enough above. The silence
  // that follows is then due to the item owned, not to the spacing.
  game.Run(2);
  for (const char* item : {"remove_ads", "vip_membership", "vip_membership_2"}) {
    CustomizationMain::AddItem(item, 1, "other", SavePriority::NoSync);
    EXPECT_EQ(flash(), "") << item;
    // Taken away again so that the next item is tested by itself, and so that the banner can show
    // below.
    CustomizationMain::RemoveItem(item);
  }

  Spawn("{AdsConnector::Invoker: {ADType: Banner}}")->Send("Invoke");
  Spawn("{EventListener: {}}")->Send("DisableBanner");
  // The hiding is delayed: the banner is still up after 0.4 seconds and gone by 0.6.
  game.Run(0.4);
  EXPECT_EQ(ads->Take(), "show:banner");
  game.Run(0.2);
  EXPECT_EQ(ads->Take(), "hide");
}

TEST_F(Ads, ACounterCountsEnablingsAcrossARestart) {
  const std::string yaml = R"(
AdsConnector::Counter: {Id: door, SaveCalls: true, _callsNumber: 3, TextFields: [self],
                        LimitReached: [self.Note: limit], ReturnableAction: [self.Note: over]}
Text: {}
)";
  SpawnWithNotes(yaml);
  game.Restart();
  Provide();
  StartLoaded();
  NoteTaker* notes = SpawnWithNotes(yaml);
  const Text& label = *notes->object->Get<Text>();
  // One enabling before the restart and one after it make two of three calls, which leaves 1.
  // Without the saved count it would say 2.
  EXPECT_EQ(label.text, "1 Attempts Left!");
  notes->object->SetActive(false);
  // The third enabling reaches the limit: the interstitial shows and the count starts over at 3.
  notes->object->SetActive(true);
  EXPECT_EQ(ads->Take(), "show:interstitial");
  EXPECT_EQ(label.text, "3 Attempts Left!");
  ads->to[Interstitial]->OnHidden();
  game.Step(2);
  EXPECT_EQ(notes->Take(), "limit over");

  // By events, the advertisement comes with the call after the limit.
  AdsConnector::Counter* counter = AdsConnector::Main::FindCounter("door");
  for (int call = 0; call < 3; ++call) counter->CallEvent();
  // Both records are joined, so an advertisement coming with the third call would spoil the match.
  EXPECT_EQ(notes->Take() + ads->Take(), "limit");
  counter->CallEvent();
  EXPECT_EQ(ads->Take(), "show:interstitial");
}

TEST_F(Ads, TheSceneTriggersShowAnOwnerOfNoAdsNoInterstitialNorBanner) {
  StartLoaded();
  CustomizationMain::AddItem("remove_ads", 1, "other", SavePriority::NoSync);
  NoteTaker* notes = SpawnWithNotes(R"(
AdsConnector::Counter: {Id: gate, ReactionType: Event, _callsNumber: 1, ReturnableAction: [self.Note: over]}
AdsConnector::Invoker: {ADType: Interstitial, ReturnableAction: [self.Note: on]}
)");
  notes->object->Send("ShowADSEvent");
  notes->object->Send("Invoke");
  // The same invoker is switched to the banner, so both kinds are tried; each must still run its
  // ReturnableAction.
  notes->object->Get<AdsConnector::Invoker>()->ADType = Banner;
  notes->object->Send("Invoke");
  game.Step(2);
  EXPECT_EQ(ads->Take(), "");
  EXPECT_EQ(notes->Take(), "over on on") << "the scene goes on as after an advertisement";
}

TEST_F(Ads, TheAlternationsDecideWhatIsShown) {
  struct Case {
    int offersEvery, adPaidEvery, adPaidMost;
    std::string order;  ///< Ad-paid, money, interstitial.
  };
  StartLoaded();
  InGameAdsController* pacing = SpawnPacing(3);
  NativeAdsStorage& storage = NativeAdsStorage::Storage();
  // In the expected order, a is an offer paid by an ad, m one for money and i an interstitial.
  // With adPaidMost at 1, for example, one a is followed by money offers.
  for (const Case& c : {Case{1, 1, 1, "ammm"}, {0, 1, 9, "aiii"}, {-2, 4, 9, "aimia"}, {1, 0, 9, "amm"}}) {
    storage.intersistalAlternation = c.offersEvery;
    storage.rewardedAlternation = c.adPaidEvery;
    storage.rewardedAmmount = c.adPaidMost;
    // Starts the counters at zero, since they would otherwise carry the previous case into this
    // one.
    pacing->shownAdds = {};
    std::string order;
    while (order.size() < c.order.size()) {
      const auto before = pacing->shownAdds;
      int released = 0;
      ASSERT_TRUE(pacing->TryShowIntersistal([&] { ++released; }));
      const auto after = pacing->shownAdds;
      // The kind is read from the counter that grew: Rewarded, then Native, and otherwise an
      // interstitial.
      order += after.Rewarded > before.Rewarded ? 'a' : after.Native > before.Native ? 'm' : 'i';
      // An offer releases the caller at once, an interstitial not before it is hidden. The events
      // below are sent for offers too and must not release the caller a second time.
      EXPECT_EQ(released, order.back() != 'i');
      ads->to[Interstitial]->OnHidden();
      ads->to[Interstitial]->OnLoaded();
      game.Step(2);
      EXPECT_EQ(released, 1);
    }
    EXPECT_EQ(order, c.order);
  }

  // Overnight, only the count of real-money offers stays.
  game.DeviceClock().Advance(48 * 3600);
  // The last case, amm, left Rewarded at 1 and Native at 2. The new day clears the first, and this
  // call adds one more money offer, which gives 3.
  pacing->TryShowIntersistal(nullptr);
  EXPECT_EQ(StoredSettings::GetString("ShownAdsInfo"), R"({"Intersistal":0,"Rewarded":0,"Native":3})");
}

TEST_F(Ads, WithNothingToShowTheCallerGoesOnAlone) {
  InGameAdsController* pacing = SpawnPacing(3);
  NativeAdsStorage::Storage().ads.clear();
  const Text& label = *pacing->nextAdInfo[0];
  // Two deaths out of three leave one, which also takes the singular ATTEMPT.
  InGameAdsController::UpdateDeath(2);
  EXPECT_EQ(label.text, "1 ATTEMPT BEFORE THE NEXT AD!");
  // False tells the caller to go on by itself, so the callback must stay unused. The deaths are
  // still set back to 0, and the label returns to 3.
  EXPECT_FALSE(pacing->TryShowIntersistal([] { ADD_FAILURE() << "The caller would go on twice"; }));
  EXPECT_EQ(label.text, "3 ATTEMPTS BEFORE THE NEXT AD!");
  EXPECT_EQ(InGameAdsController::DeathsCount(), 0);
}

TEST_F(Ads, AThresholdOfZeroShowsNone) {
  StartLoaded();
  InGameAdsController* pacing = SpawnPacing(0);
  // An interstitial is loaded and five deaths are counted, so it is the threshold of zero that
  // holds the ad back and takes the label away.
  InGameAdsController::UpdateDeath(5);
  EXPECT_FALSE(pacing->TryShowIntersistal(nullptr));
  EXPECT_EQ(pacing->TotalAds(), 0);
  EXPECT_FALSE(pacing->nextAdInfo[0]->IsLive());
}

}  // namespace
}  // namespace zv
