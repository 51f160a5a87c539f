#include "economy/ads/ad_connector.hpp"
#include "economy/ads/ads_main.hpp"
#include "economy/items/inventory.hpp"
#include "engine/core/files.hpp"
#include "foundation/settings/settings.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/run/globals.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

constexpr int kDeathsForAd = 2;

/// A game whose server asks for an advertisement every second death.
struct AdPacingJourney : testing::Test {
  AdPacingJourney() {
    const std::string settings = R"({"ads_DeathsForAd": )" + std::to_string(kDeathsForAd) + "}";
    EXPECT_TRUE(WriteFile(game.DataDir() / "server/settings.json", settings));
  }

  bool StartRun() {
    return LaunchToMenu(game) && StartMap(game, "first_steps") && game.RunUntil([] {
      return AdsMain::RewardedIsReady() && AdsConnector::Main::IsReady(AdsTypes::Interstitial);
    });
  }

  /// Dies, and tells what came up: an offer paid by watching ('a'), one for money ('m'), an interstitial
  /// ('i') or nothing ('-'). Then it puts that away and respawns.
  char Die() {
    if (!FallOffMap(game)) return '?';
    game.Run(0.5);
    Screenshot(game, "run_pacing_" + std::to_string(countdowns.size()) + ".png");
    char shown = '-';
    if (Shows(game, "A short break")) {
      shown = 'i';
      game.Run(3);
      Tap(game, "CloseAd");
    } else if (MessageManager::LastPopUp()) {
      shown = Shows(game, "Watch") ? 'a' : Shows(game, "$") ? 'm' : '?';
      Tap(game, "Header/Close");
    }
    countdowns.push_back(TextOf(game, "DeadScreen/NextAd"));
    sales += FindShown(game, "NoAdsSale/Sale") ? 's' : '-';
    Tap(game, "DeadScreen/RespawnButton");
    return shown;
  }

  TestGame game;
  std::vector<std::string> countdowns;  ///< What the dead screen said after each death.
  std::string sales;                    ///< Whether it offered No Ads on sale.
};

TEST_F(AdPacingJourney, DeathsBringAGiftAnInterstitialAnOfferAndSoOn) {
  ASSERT_TRUE(StartRun());
  std::string shown;
  for (int death = 0; death < 10 && !HasFailure(); ++death) {
    shown += Die();
    const char* left =
        death % kDeathsForAd == 0 ? "1 ATTEMPT BEFORE THE NEXT AD!" : "2 ATTEMPTS BEFORE THE NEXT AD!";
    EXPECT_EQ(countdowns.back(), left) << death;
  }
  EXPECT_EQ(shown, "-a-i-m-i-a");
  // From the third, the dead screen offers to end them for less, for a day.
  EXPECT_EQ(sales, "-----sssss");
  ASSERT_TRUE(FallOffMap(game) && Tap(game, "DeadScreen/ExitButton") && game.RunUntilScene("Menu"));
  ASSERT_TRUE(ClosePopUps(game) && Tap(game, "ShopButton"));
  EXPECT_EQ(TextOf(game, "NoAds/Percentage"), "-50%");
  EXPECT_TRUE(TextOf(game, "NoAds/Countdown/Label").starts_with("23:59:"));

  // The count goes on from map to map: that was the first of two.
  ASSERT_TRUE(StartMap(game, "first_steps"));
  EXPECT_EQ(Die(), 'i');
  ASSERT_TRUE(FallOffMap(game));
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "-50%"));
  EXPECT_TRUE(Shows(game, "23:59:"));
  Screenshot(game, "run_no_ads_sale.png");
  EXPECT_TRUE(Shows(game, "Banner placeholder"));
  ASSERT_TRUE(Tap(game, "NoAdsSale") && Tap(game, "Buy $1.49") && Tap(game, "Confirm") && Tap(game, "Take"));
  EXPECT_TRUE(CustomizationMain::ItemExist("remove_ads"));
  EXPECT_FALSE(FindShown(game, "NoAdsSale/Sale"));
  game.Run(0.6);
  EXPECT_FALSE(Shows(game, "Banner placeholder"))
      << "bought over the dead screen, the banner under it goes too";
  EXPECT_FALSE(Shows(game, "BEFORE THE NEXT AD")) << "nor is there a next";
  Screenshot(game, "run_no_ads_bought.png");
  ASSERT_TRUE(Tap(game, "DeadScreen/RespawnButton"));
  EXPECT_EQ(Die() + std::string(1, Die()), "--");
  EXPECT_EQ(countdowns.back(), "");
}

TEST_F(AdPacingJourney, OneWhoRespawnsByThemselvesWaitsOnlyForAnAdvertisement) {
  ASSERT_TRUE(StartRun());
  Settings::SetSetting("AutoRespawn", 1);
  ASSERT_TRUE(FallOffMap(game));
  game.Step();
  EXPECT_FALSE(Globals::Dead()) << "back at once";
  ASSERT_TRUE(FallOffMap(game));
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "Watch"));
  EXPECT_TRUE(Globals::Dead() && Shows(game, "YOU DIED")) << "not running on behind the offer";
  EXPECT_FALSE(Shows(game, "Banner placeholder"));
  ASSERT_TRUE(Tap(game, "Header/Close") && Tap(game, "DeadScreen/RespawnButton"));
  EXPECT_FALSE(Globals::Dead());
}

TEST_F(AdPacingJourney, AnOwnerOfNoAdsSeesNone) {
  ASSERT_TRUE(StartRun());
  CustomizationMain::AddItem("remove_ads", 1, "other", SavePriority::Important);
  std::string shown;
  for (int death = 0; death < 4 && !HasFailure(); ++death) {
    shown += Die();
    EXPECT_EQ(countdowns.back(), "");
  }
  EXPECT_EQ(shown, "----");
}

}  // namespace
}  // namespace zv
