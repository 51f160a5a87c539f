/*
 * Plays the season from the player's side: menu card, challenge window, level rewards, the two
 * passes, and the replacement of challenges. Taps and map runs drive the game, and the checks read
 * both the texts on screen and the state behind SPM_Main, so a window that lags behind its data
 * fails as well. The steps of a test build on one another: points open a level, a pass lets it be
 * claimed, and a restart then shows what was kept. The last test puts a FlakyServer between game
 * and season to hold a request in flight.
 */
#include "economy/items/inventory.hpp"
#include "economy/shop/currencies.hpp"
#include "engine/ui/canvas.hpp"
#include "progression/season_pass/season_progress.hpp"
#include "progression/season_pass/season_window.hpp"
#include "support/flaky_server.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

using std::chrono::days;

// Moves the game on by half a second before the shots, so checks after a picture see a later state
// than those before it.
void Picture(TestGame& game, const std::string& name) {
  game.Run(0.5);
  Screenshot(game, "season_" + name + ".png");
  Screenshot(game, "season_" + name + "_wide.png", glm::ivec2(2400, 1080));
  Capture(game, glm::ivec2(1280, 720));
}

// Starts from the finish screen of a map. Pop-ups that meet the player in the menu are closed too,
// since the next tap is meant for the menu itself.
bool BackToMenu(TestGame& game) {
  return Tap(game, "FinishScreen/ExitButton") && game.RunUntilScene("Menu") && ClosePopUps(game);
}

/// The button, or another part, of the challenge's row.
Object* ChallengeButton(int id, std::string_view button) {
  // Rows are found by challenge id, so the season window has to be open. An id without a row
  // records a failure and gives null, and the test runs on from there.
  for (SPM_ChalengeUI* row : Scenes::FindAll<SPM_ChalengeUI>()) {
    if (row->Id == id) return row->object->Find(button);
  }
  ADD_FAILURE() << "No row of the challenge " << id;
  return nullptr;
}

int Coins() {
  return CurrencyMain::GetCurrency(CostType::soft);
}

TEST(SeasonJourney, AFinishFillsAChallengeWhosePointsReachALevelThatOnlyThePassClaims) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game));
  // The local server's season began today, and runs for sixty days.
  EXPECT_GT(SPM_ProgressUI::TimeLeft(), days(59));
  EXPECT_LE(SPM_ProgressUI::TimeLeft(), days(60));
  // The season's progress arrives some time after the menu is up, and the card's texts below
  // depend on it.
  ASSERT_TRUE(game.RunUntil([] { return SPM_Main::ProgressData() != nullptr; }));
  EXPECT_TRUE(SPM_Main::ProgressTrackingEnabled()) << "The menu switches it on as it loads";
  EXPECT_EQ(TextOf(game, "SeasonCard/Level/Number"), "0");
  // Part of the first day is already gone, so fewer than sixty full days remain and the label
  // counts the 59 whole ones.
  EXPECT_TRUE(Shows(game, "Ends in 59 days"));
  Picture(game, "home");

  ASSERT_TRUE(StartMap(game, "first_steps") && FinishMap(game));
  ASSERT_TRUE(BackToMenu(game));
  ASSERT_TRUE(Tap(game, "SeasonCard"));
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "Warm-up"));
  EXPECT_TRUE(Shows(game, "1 / 3")) << "A finish of any map counts";
  EXPECT_TRUE(Shows(game, "Quick Feet"));
  Picture(game, "window");

  // Quick Feet pays 100 points, which reach the first level.
  ASSERT_TRUE(Tap(game, "Collect"));
  game.Run(0.5);
  EXPECT_EQ(SPM_Main::CurrentLevel(), 1);
  EXPECT_EQ(TextOf(game, "Summary/Level/Number"), "1");
  EXPECT_TRUE(Shows(game, "Done"));
  // Taken after the challenge has paid out, so that the level's reward is the one thing that can
  // move the balance in the checks below.
  const int coins = Coins();
  ASSERT_TRUE(Tap(game, "LEVEL 1"));
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "Level rewards need a pass"));
  // Level states count from zero: index 0 is the button LEVEL 1. Without a pass the tap leaves the
  // level reached but unclaimed, and the coins as they were.
  EXPECT_EQ(SPM_Main::GetLevelState(0), LevelState::Reached);
  EXPECT_EQ(Coins(), coins);
  Picture(game, "pass_needed");

  ASSERT_TRUE(Tap(game, "PassOffer") && Tap(game, "Buy $4.99") && Tap(game, "Confirm") && Tap(game, "Take"));
  EXPECT_TRUE(CustomizationMain::ItemExist("season_pass"));
  // The pass works at once, in the window that is already open, without a reload.
  EXPECT_FALSE(Shows(game, "Level rewards need a pass"));
  ASSERT_TRUE(Tap(game, "LEVEL 1"));
  EXPECT_TRUE(Shows(game, "Level reward!"));
  Picture(game, "claimed");
  ASSERT_TRUE(Tap(game, "Take"));
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(SPM_Main::GetLevelState(0), LevelState::RewardClaimed);
  // The badge in the top bar may follow a moment after the claim, hence the wait instead of a
  // plain check.
  EXPECT_TRUE(game.RunUntil([&] { return TextOf(game, "TopBar/SeasonBadge/Level") == "1"; }));
  ASSERT_TRUE(Tap(game, "LEVEL 1"));
  EXPECT_TRUE(Shows(game, "Level reward")) << "A claimed level only shows what it gave";
  ASSERT_TRUE(ClosePopUps(game));
  // The second tap on LEVEL 1 opened a window again, but the balance is still one reward of 100
  // above the start.
  EXPECT_EQ(Coins(), coins + 100);
  Picture(game, "owned");

  game.Restart();
  ASSERT_TRUE(LaunchToMenu(game));
  // After the restart the progress has to be loaded anew, and the checks below read it directly.
  ASSERT_TRUE(game.RunUntil([] { return SPM_Main::ProgressData() != nullptr; }));
  // The 100 points of Quick Feet are held together with 10 others, so the total is 110 although
  // the level needed no more than the challenge's share.
  EXPECT_EQ(SPM_Main::ProgressData()->tp, 10 + 100);
  EXPECT_EQ(SPM_Main::GetLevelState(0), LevelState::RewardClaimed);
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_TRUE(game.RunUntil([&] { return TextOf(game, "SeasonCard/Level/Number") == "1"; }));
  ASSERT_TRUE(Tap(game, "SeasonButton"));
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "Claimed"));
  EXPECT_TRUE(Shows(game, "Owned"));
  EXPECT_TRUE(SPM_Main::PassActivated());
}

TEST(SeasonJourney, AChallengeGivesWayToAnotherAndThePremiumPassStartsThreeLevelsUp) {
  TestGame game;
  ASSERT_TRUE(LaunchToMenu(game) && Tap(game, "SeasonButton"));
  game.Run(0.5);
  // Challenge 1 is Warm-up, whose name must be gone once its successor, challenge 5, stands in the
  // list.
  ASSERT_TRUE(Tap(game, ChallengeButton(1, "Replace")));
  EXPECT_TRUE(game.RunUntil([&] { return static_cast<bool>(Shows(game, "Beat the Clock")); }));
  EXPECT_FALSE(Shows(game, "Warm-up"));

  // Beat the Clock times the beginner maps: their runs count the allotted time down.
  ASSERT_TRUE(StartMap(game, "first_steps"));
  EXPECT_FALSE(FindShown(game, "Allotted/Countdown")) << "before the start";
  // The countdown is hidden until the run starts, and holding the key forward for a second starts
  // it.
  Hold(game, {Key::w}, 1);
  const std::string left = TextOf(game, "Allotted/Countdown/Left");
  EXPECT_TRUE(left.ends_with(" s left") && left.starts_with("4")) << left;
  Screenshot(game, "season_allotted.png");
  ASSERT_TRUE(FinishMap(game) && BackToMenu(game) && Tap(game, "SeasonButton"));
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "Beat the Clock"));
  const Object* count = ChallengeButton(5, "Count");
  // ChallengeButton gives null for a missing row, and the next line reads through the pointer.
  ASSERT_TRUE(count);
  EXPECT_EQ(count->Get<Text>()->text, "1 / 2") << "in the allotted time";

  // The case screen tells the season of each case that it opens.
  ASSERT_TRUE(Tap(game, ChallengeButton(5, "Replace")));
  ASSERT_TRUE(game.RunUntil([&] { return static_cast<bool>(Shows(game, "Unboxing")); }));
  // Replaces the balance with exactly the price of one Knife Case, so the purchase below needs no
  // coin pack.
  CurrencyMain::UpdateCurrency(CostType::soft, CurrencyUpdateType::Replace, 250, SavePriority::Important);
  for (const char* target :
       {"TopBar/Back", "ShopButton", "CasesTab", "Knife Case", "Buy 250", "Open", "OPEN CASE"})
    ASSERT_TRUE(Tap(game, target));
  ASSERT_TRUE(game.RunUntil([&] { return static_cast<bool>(Shows(game, "Reward:")); }));
  ASSERT_TRUE(Tap(game, "Take") && Tap(game, "TopBar/Back") && Tap(game, "SeasonButton"));
  game.Run(0.5);
  // One opened case counts as one of the two that Unboxing, challenge 11, asks for.
  EXPECT_EQ(ChallengeButton(11, "Count")->Get<Text>()->text, "1 / 2");

  ASSERT_TRUE(Tap(game, "PremiumOffer") && Tap(game, "Buy $9.99") && Tap(game, "Confirm") &&
              Tap(game, "Take"));
  game.Run(0.5);
  // The premium pass lifts the season to level 3 by itself, and the summary and the badge must
  // agree with SPM_Main.
  EXPECT_EQ(SPM_Main::CurrentLevel(), 3);
  EXPECT_EQ(TextOf(game, "Summary/Level/Number"), "3");
  EXPECT_FALSE(CanTap(game, "PassOffer")) << "The premium pass holds the other";
  EXPECT_EQ(TextOf(game, "TopBar/SeasonBadge/Level"), "3");
  Picture(game, "premium");
  ASSERT_TRUE(Tap(game, "LEVEL 3") && Tap(game, "Take"));
  EXPECT_TRUE(CustomizationMain::ItemExist("knife_kunai"));

  game.Restart();
  ASSERT_TRUE(LaunchToMenu(game));
  EXPECT_TRUE(game.RunUntil([&] { return TextOf(game, "SeasonCard/Level/Number") == "3"; }));
  EXPECT_EQ(SPM_Main::GetLevelState(2), LevelState::RewardClaimed);
  // LEVEL 3 was claimed on its own. LEVEL 2, index 1, stays open for its reward: claiming a level
  // does not claim those below it.
  EXPECT_EQ(SPM_Main::GetLevelState(1), LevelState::Reached);
}

TEST(SeasonJourney, AChallengeIsAskedToGiveWayOnceWhileItsRequestWaitsOnABadLine) {
  // A patience of 200 ms makes the game give up on a silent server quickly, so the test can
  // outlast its waits.
  TestGame game({.patience = std::chrono::milliseconds(200)});
  FlakyServer server(game);
  AllowLostConnection(game);
  // A row whose replacement is under way has its side part locked. That lock is how the test sees
  // the waiting request.
  const auto waits = [](int id) { return !ChallengeButton(id, "Side")->Get<CanvasGroup>()->interactable; };
  ASSERT_TRUE(LaunchToMenu(game, {server.Url()}) && Tap(game, "SeasonButton"));
  game.Run(0.5);
  server.SetLine(ServerLine::silent);
  Press(game, Key::escape);
  ASSERT_TRUE(Tap(game, "SeasonButton"));  // Which asks for the season again, so the replacement waits.
  ASSERT_TRUE(Tap(game, ChallengeButton(1, "Replace")));
  SPM_Main::RefreshLevel();  // As any change of the season shows the window anew.
  game.Run(0.5);
  EXPECT_TRUE(waits(1));
  // The lock belongs to the one row. It has to survive the refresh above, or a second tap could
  // ask for another replacement, yet it must not spread to challenge 2.
  EXPECT_FALSE(waits(2));

  server.SetLine(ServerLine::up);
  // The request made on the silent line gets through once the line is up, without another tap. It
  // may take up to 30 seconds of game time.
  EXPECT_TRUE(game.RunUntil([&] { return Shows(game, "Beat the Clock"); }, 30));
  EXPECT_FALSE(Shows(game, "Every other challenge is taken"));
}

}  // namespace
}  // namespace zv
