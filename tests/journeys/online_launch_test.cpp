/*
 * Launches games against a server and checks which coins, scores and connection flags they end up
 * with. The first group shares one real server, and a game takes on another's identity or account
 * when a file is copied between their data folders. The second group uses scripted replies or a
 * refused connection, to show that a bad answer neither blocks the menu nor replaces the local
 * record.
 */
#include <gmock/gmock.h>

#include "backend/clock/server_clock.hpp"
#include "backend/social/social_api.hpp"
#include "backend/sync/save_sync.hpp"
#include "economy/shop/currencies.hpp"
#include "engine/core/files.hpp"
#include "engine/input/desktop.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/startup/scene_loader.hpp"
#include "progression/menu/account_panel.hpp"
#include "server/server.hpp"
#include "support/scripted_server.hpp"
#include "support/spawn.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Games that share one real server and its clock.
class OnlineLaunch : public testing::Test {
 protected:
  void Start(TestGame& game) {
    clock->Advance(60);
    game.Launch({server.Url()});
  }
  // A failed assertion leaves only this helper, so the calling test still goes on.
  void ReachMenu(TestGame& game) {
    Start(game);
    ASSERT_TRUE(game.RunUntilScene("Menu", 2));
    game.Run(0.5);
  }
  // The currency calls name no game and act on the current one, so this game must be the last that
  // ran. The run afterwards gives the change time to reach the server.
  static void SetCoins(TestGame& game, int coins) {
    CurrencyMain::UpdateCurrency(CostType::soft, CurrencyUpdateType::Replace, coins, SavePriority::Important);
    game.Run(0.5);
  }
  static int Coins() { return CurrencyMain::GetCurrency(CostType::soft); }

  TempDir folder;
  std::shared_ptr<SteppedClock> clock = std::make_shared<SteppedClock>();
  // Declared last because it is built from the folder and the clock; it is also destroyed first,
  // while its data folder still exists.
  Server server{{.dataDir = folder.Path(), .contentDir = PackagedContentDir(), .clock = clock}};
};

TEST_F(OnlineLaunch, AWipedGameWithTheSameIdentityGetsItsRecordAndTimesBack) {
  // The table is cooked inside a short-lived game that ends before the first one begins; just the
  // value lives on.
  const Value boards = [] {
    const TestGame any;
    return CookData("{type: SocialDataBase, items: [{id: map, key: board}]}");
  }();
  TestGame first;
  Resources::Replace("SocialDataBase", boards);
  ReachMenu(first);
  EXPECT_TRUE(StatesBasedActionManager::IsNewUser());
  EXPECT_FALSE(SocialApiMain::Authenticated());
  for (const int time : {61'234, 50'000}) SocialApiMain::ReportScore("map", time);
  // The half second run in here also gives the two scores time to arrive before the board is read.
  SetCoins(first, 4321);
  const Value::Map page{{"data", Value::Map{{"board", "board"}, {"page", 1}}}};
  EXPECT_THAT(
      CallApiAs(server.Url(), "onlooker", "GetLeaderboard", page),
      HasSubstr(R"("name":")" + SocialApiMain::GetLocalUserName(true) + R"(","position":1,"value":50000,)"));

  TestGame wiped;
  Resources::Replace("SocialDataBase", boards);
  // Only the identity is carried over, so the coins and the score below have to come from the
  // server.
  fs::copy(first.DataDir() / "device-id", wiped.DataDir());
  ReachMenu(wiped);
  EXPECT_FALSE(StatesBasedActionManager::IsNewUser());
  EXPECT_EQ(Coins(), 4321);
  ASSERT_TRUE(wiped.RunUntil([] { return SocialApiMain::GetLocalUserScore("map").has_value(); }));
  EXPECT_EQ(SocialApiMain::GetLocalUserScore("map")->score, 50'000);
}

TEST_F(OnlineLaunch, SigningInOnAnotherDeviceOffersTheAccountsGame) {
  const auto signIn = [](TestGame& game) {
    Spawn("SocialApiComponent: {}")->Get<SocialApiComponent>()->TrySingIn();
    game.Run(0.5);
  };
  TestGame first;
  ReachMenu(first);
  signIn(first);
  EXPECT_FALSE(Shows(first, "You have saved account"));
  SetCoins(first, 4321);

  TestGame second;
  // The account comes along but the device identity does not, so this game builds a record of its
  // own with 5 coins before it is offered the account's 4321.
  fs::copy(first.DataDir() / "account.json", second.DataDir());
  ReachMenu(second);
  SetCoins(second, 5);
  signIn(second);
  EXPECT_TRUE(Shows(second, "You have saved account, do you want to restore?"));
  Tap(second, "Yes");
  second.Run(0.5);
  EXPECT_EQ(Coins(), 4321);

  second.Restart();
  ReachMenu(second);
  EXPECT_TRUE(SocialApiMain::Authenticated());
  EXPECT_EQ(Coins(), 4321);
}

TEST_F(OnlineLaunch, AnOverrideChangesAnAssetAlsoWithoutAConnection) {
  TestGame game;
  CurrencyStorage changed = *Resources::LoadCopy<CurrencyStorage>("CurrencyStorage");
  for (CurrencyInfo& currency : changed.currencies) currency.value = currency.maxValue = 777;
  ASSERT_TRUE(WriteFile(folder.Path() / "overrides/CurrencyStorage.json", WriteJson(ToValue(changed))));
  ReachMenu(game);
  EXPECT_EQ(CurrencyStorage::Currencies().front().value, 777);

  game.Restart();
  game.AllowError("");
  // Nothing is expected to answer at this address, so the 777 must come from what the previous
  // launch kept.
  game.Launch({"http://127.0.0.1:1"});
  ASSERT_TRUE(game.RunUntilScene("Menu"));
  EXPECT_EQ(CurrencyStorage::Currencies().front().value, 777);
}

TEST_F(OnlineLaunch, ANewerVersionHoldsTheLaunchUntilItsPopUpIsGone) {
  ASSERT_TRUE(WriteFile(folder.Path() / "settings.json", R"({"gpVersion": 99.5})"));
  for (const char* wayOut : {"Ignore", "Close"}) {
    TestGame game;
    game.ExpectError("Version does not match.");
    Start(game);
    Tap(game, "Download");
    EXPECT_THAT(Desktop::LastOpenedUrl(), testing::StartsWith("market://details?id="));
    // Opening the store page does not release the launch; the pop-up has to be dismissed by one of
    // the two ways out.
    EXPECT_FALSE(game.RunUntilScene("Menu", 2));
    Tap(game, wayOut);
    EXPECT_TRUE(game.RunUntilScene("Menu", 2)) << wayOut;
    EXPECT_TRUE(StatesBasedActionManager::OutdatedVersion());
  }
}

TEST(BrokenLaunch, EndsInTimeAndLeavesTheRecordIntact) {
  struct Case {
    const char* name;
    std::string reply;
    bool tellsTime = false;
    double seconds = 3;
  };
  const std::string html = "<html><body>Sign in to this network</body></html>";
  // The cut-off reply is dated 2999, later than the local record, and both it and the wrongly
  // typed one put soft at 0. Had either been accepted, the balance would be 0 instead of 4321.
  const Case cases[] = {
      {"refusing"},
      {"silent", "", false, 15},
      {"html", html},
      {"html after the time", html, true},
      {"empty", "", true},
      {"cut off", kMark + R"({"lastChange":"2999-01-01T00:00:00","saves":[{"id":"soft","info":"0)", true},
      {"wrongly typed", kMark + R"({"GlobalArray":[1],"lastChange":5,"saves":{"soft":0},"boards":3,"ac":1})",
       true},
  };
  for (const auto& [name, reply, tellsTime, seconds] : cases) {
    SCOPED_TRACE(name);
    ScriptedServer server;
    server.Answer("", reply);
    if (tellsTime) server.Answer("GetTime", SystemClock().UtcNow().ToIso());
    const bool silent = name == std::string_view("silent");
    server.SetSilent(silent);
    // The silent case gets a short patience so that waiting for replies that never come does not
    // slow the test.
    TestGame game({.patience = std::chrono::milliseconds(silent ? 20 : 5000)});
    game.AllowError("");
    CurrencyMain::UpdateCurrency(CostType::soft, CurrencyUpdateType::Replace, 4321, SavePriority::Important);
    game.Restart();

    game.Launch({name == std::string_view("refusing") ? "http://127.0.0.1:1" : server.Url()});
    EXPECT_TRUE(game.RunUntilScene("Menu", seconds));
    game.Run(1);
    // An answered time request is enough to count as connected, even when the record that follows
    // is unusable.
    EXPECT_EQ(StatesBasedActionManager::ConnectionProblems(), !tellsTime);
    EXPECT_EQ(CurrencyMain::GetCurrency(CostType::soft), 4321);
    // After an unusable reply the game must not upload its own record over the one on the server.
    EXPECT_THAT(server.Heard("SendUserInfo"), testing::IsEmpty());
  }
}

TEST(BrokenLaunch, ARestartReconnectsWithOneOfEachService) {
  ScriptedServer server;
  TestGame game;
  game.AllowError("");
  game.Launch({server.Url()});
  ASSERT_TRUE(game.RunUntilScene("Menu"));
  server.Answer("GetTime", "5/1/2024 12:00:00 PM");
  server.Answer("GetUserInfo", "error code 1");
  ConnectionRestorer::Restore();
  // Menu is already loaded at this point, so waiting for it alone could succeed before the
  // relaunch has begun; passing through auth first proves that it happened.
  ASSERT_TRUE(game.RunUntilScene("auth"));
  ASSERT_TRUE(game.RunUntilScene("Menu"));
  game.Run(0.5);
  EXPECT_FALSE(StatesBasedActionManager::ConnectionProblems());
  EXPECT_EQ(ServerTimePinger::GetDateTime().Fields().year, 2024);
  EXPECT_EQ(Scenes::FindAll<SyncSaves>().size(), 1);
  EXPECT_THAT(server.Heard("SendUserInfo"), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace zv
