/*
 * Drives the map screens from the menu and checks that tabs, tiles, map card, run and rewards
 * agree about progress, times and locks. Several tests plant a score or a balance before they open
 * a screen, so that the expected texts follow from known values. The last test connects two games
 * to a server of its own, and what one player does must show in the other's list.
 */
#include "backend/social/social_api.hpp"
#include "economy/shop/currencies.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "progression/menu/map_tiles.hpp"
#include "server/server.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

/// The ids of the listed maps, in the order they are shown.
std::string ListedMaps() {
  std::vector<std::string> ids;
  for (const MapBlock* tile : Scenes::FindAll<MapBlock>()) ids.push_back(tile->MapInfo->id);
  return Join(ids, " ");
}

// If the tap finds nothing, the wait for the menu fails. Pop-ups that open in the first frames
// there are closed, so that they don't cover what the caller taps next.
void LeaveRun(TestGame& game) {
  Press(game, Key::escape);
  Tap(game, "Exit to menu");
  EXPECT_TRUE(game.RunUntilScene("Menu"));
  game.Step(3);
  ClosePopUps(game);
}

TEST(MapListJourney, TabsAndSearchNarrowTheListWhichShowsProgressAndRecords) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  // 31250 ms shows as "31.25 s". As the only score it is the world record too, and it completes
  // one of the two beginner maps, hence 50%.
  SocialApiMain::ReportScore("first_steps", 31250);
  Tap(game, "SoloButton");
  game.Run(0.3);
  EXPECT_EQ(Scenes::FindAll<MapBlock>().size(), MapsList::Maps().size());
  EXPECT_EQ(TextOf(game, "BeginnerTab/Progress"), "Overall Progress 50%");
  EXPECT_TRUE(Shows(game, "31.25 s"));
  Screenshot(game, "maps_all.png");

  Tap(game, "EasyTab");
  EXPECT_EQ(ListedMaps(), "dune_temple sugar_rush");
  EXPECT_FALSE(FindShown(game, "dune temple/Lock"));
  EXPECT_TRUE(FindShown(game, "sugar rush/Lock"));
  // The Easy tab is still chosen but doesn't list magma_core, so a search reaches beyond the
  // chosen tab. It ignores case as well.
  Type(game, "Search", "CORE");
  EXPECT_EQ(ListedMaps(), "magma_core");
  Type(game, "Search", "nowhere");
  EXPECT_TRUE(Shows(game, "No map has that name."));
  Press(game, Key::escape);
  EXPECT_EQ(TextOf(game, "ScreenTitle"), "Solo") << "The key only ends the typing";

  Tap(game, "BeginnerTab");
  EXPECT_EQ(ListedMaps(), "first_steps sunset_harbour");
  // The score reported for first_steps is enough to open the map after it.
  EXPECT_FALSE(FindShown(game, "sunset harbour/Lock"));
  Tap(game, "First Steps");
  EXPECT_TRUE(game.RunUntil([&] { return Shows(game, "Personal Best: 31.25 s\nWorld Record: 31.25 s"); }));
  game.Run(0.3);
  Screenshot(game, "maps_pop_up.png");
  Press(game, Key::escape);
  Tap(game, MapsList::GetMap("sunset_harbour")->displayName());
  EXPECT_TRUE(game.RunUntil([&] { return Shows(game, "Personal Best: -.--\nWorld Record: -.--"); }));
  game.Run(0.3);
  Screenshot(game, "maps_no_record.png");
  Press(game, Key::escape);
  Tap(game, "EasyTab");
  Tap(game, "Sugar Rush");
  game.Run(0.3);
  Screenshot(game, "maps_locked.png");
  Press(game, Key::escape);
  Tap(game, "AllTab");
  Screenshot(game, "maps_4x3.png", {{1024, 768}});
  Screenshot(game, "maps_wide.png", {{2400, 1080}});
  Press(game, Key::escape);
  Screenshot(game, "home_wide.png");
  Screenshot(game, "home_4x3.png", {{1024, 768}});
}

// A time counts from 1 ms, as the server takes it. A stored best below that, from an older game or a damaged
// record, is no time on every screen, and the next finish is the first and the record.
TEST(MapListJourney, AStoredBestCountsFromOneMillisecondOnTheTileTheCardTheRunAndItsRewards) {
  // A null text means that the stored value must count as no time. 4 ms is 0.004 s, a real time
  // that rounds to "0.00 s".
  const struct {
    std::int64_t stored;
    const char* shown;
  } cases[] = {{-5000, nullptr}, {0, nullptr}, {4, "0.00 s"}};
  for (const auto& [stored, shown] : cases) {
    SCOPED_TRACE(stored);
    TestGame game;
    ASSERT_TRUE(LaunchToMenu(game));
    // Sets only the player's own best, so the card still shows no world record.
    SocialApiMain::currentModule().SetScoreToStorage("first_steps", stored);
    Tap(game, "SoloButton");
    game.Run(0.3);
    EXPECT_EQ(TextOf(game, "first steps/Best"), shown ? shown : "");
    EXPECT_EQ(FindShown(game, "first steps/Completed") != nullptr, shown != nullptr);
    Tap(game, "First Steps");
    const std::string card = fmt::format("Personal Best: {}\nWorld Record: -.--", shown ? shown : "-.--");
    EXPECT_TRUE(game.RunUntil([&] { return Shows(game, card); }));
    // The first finish pays 50 coins and a later one 1, so the reward tells whether the stored
    // value counts as a finish.
    EXPECT_EQ(ShownTexts(game, "MapInfoPopUp/Rewards").front(), shown ? "1 Coins" : "50 Coins");
    game.Run(0.3);
    Screenshot(game, fmt::format("maps_best_{}.png", stored));

    Tap(game, "ZU VREL");
    ASSERT_TRUE(game.RunUntil(HasControl));
    ASSERT_TRUE(FinishMap(game));
    const float time = GameManager::RecordTimer();
    game.Run(0.5);
    // No run here beats 4 ms, so a new best shows only where the stored value was no time.
    EXPECT_EQ(static_cast<bool>(Shows(game, "NEW BEST")), !shown);
    EXPECT_EQ(TextOf(game, "BestTime/Value"), shown ? shown : MapsManager::MapBestTimeFormated(time));
    EXPECT_EQ(ShownTexts(game, "FinishScreen/Rewards").front(), shown ? "1 Coins" : "50 Coins");
    EXPECT_NEAR(MapsManager::GetMapBestTime("first_steps"), shown ? 0.004f : time, 0.001f);
  }
}

TEST(MapListJourney, APlayerWhoIsShortBuysCoinsAndThenUnlocksTheMapForGood) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  // Replace sets the balance whatever it was: 50 coins are 150 short of the price of 200.
  CurrencyMain::UpdateCurrency(CostType::soft, CurrencyUpdateType::Replace, 50, SavePriority::Important);
  Tap(game, "SoloButton");
  Tap(game, "Sugar Rush");
  Tap(game, "UNLOCK NOW 200");
  EXPECT_TRUE(Shows(game, "Not enough money!"));
  game.Run(0.3);
  Screenshot(game, "maps_short.png");
  Tap(game, "MarketPopUp/ButtonTemplate");
  Tap(game, "Confirm");
  game.Run(0.5);
  // Buying the coins must not unlock the map by itself. That takes the second tap on the unlock
  // button.
  EXPECT_EQ(MapsManager::GetMapProgressState("sugar_rush"), MapProgresState::closed);
  // Read after the purchase, so that the unlock alone accounts for the difference of 200.
  const int coins = CurrencyMain::GetCurrency(CostType::soft);

  Tap(game, "UNLOCK NOW 200");
  EXPECT_TRUE(Shows(game, "ZU VREL"));
  EXPECT_FALSE(FindShown(game, "sugar rush/Lock"));
  EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), coins - 200);
  game.Restart();
  ASSERT_TRUE(LaunchToMenu(game));
  EXPECT_EQ(MapsManager::GetMapProgressState("sugar_rush"), MapProgresState::opened);
}

TEST(MapListJourney, QuickPlayLaunchesWhatIsChosenOnlineAndAloneAndRemembersIt) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  Tap(game, "SettingsButton");
  Press(game, Key::escape);
  Tap(game, "QuickMedium");
  // Online comes twice, so that the way back from offline play is tested too.
  for (const auto& [choice, room] : {std::pair{"QuickOnline", RoomType::standardMP},
                                     {"QuickSolo", RoomType::offline},
                                     {"QuickOnline", RoomType::standardMP}}) {
    SCOPED_TRACE(choice);
    Tap(game, choice);
    Tap(game, "PlayButton");
    ASSERT_TRUE(game.RunUntil(HasControl, 30));
    EXPECT_EQ(MapsManager::LastMapToLoad()->Difficulty(), "medium");
    EXPECT_EQ(MultiplierMainManager::CurrentMode(), room);
    EXPECT_EQ(Realtime::OfflineMode(), room == RoomType::offline);
    LeaveRun(game);
    EXPECT_TRUE(FindShown(game, std::string(choice) + "/Selected"));
  }
}

TEST(MapListJourney, TheOnlineListPutsBusyMapsFirstAndIsBackAfterTheRun) {
  // Locals are destroyed in reverse order, so the folder outlives the server that keeps its data
  // there. The host comes before the server because the server's settings read app().
  TempDir folder;
  TestGame host;
  const Server server({.dataDir = folder.Path(), .contentDir = app().Config().contentDir});
  ASSERT_TRUE(LaunchToMenu(host, {server.Url()}));
  ReadTheNews(host);
  Tap(host, "OnlineButton");
  Tap(host, "Clockwork");
  Tap(host, "ZU VREL");
  ASSERT_TRUE(host.RunUntil(HasControl, 30));

  TestGame guest;
  ASSERT_TRUE(LaunchToMenu(guest, {server.Url()}));
  Tap(guest, "OnlineButton");
  ASSERT_TRUE(guest.RunUntil([&] { return TextOf(guest, "clockwork/Players") == "1"; }));
  // ListedMaps reads the current game, which is the guest's after its wait. The one player in
  // clockwork lifts it above first_steps.
  EXPECT_TRUE(ListedMaps().starts_with("clockwork first_steps"));
  EXPECT_EQ(TextOf(guest, "Online/Count"), "1");
  guest.Run(0.3);
  Screenshot(guest, "maps_online.png");

  LeaveRun(host);
  EXPECT_EQ(TextOf(host, "ScreenTitle"), "Online");
  EXPECT_TRUE(host.RunUntil([&] { return CanTap(host, "First Steps"); }));
}

}  // namespace
}  // namespace zv
