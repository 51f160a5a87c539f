/*
 * Plays the game from outside, with key presses, taps on named widgets and scene queries, and
 * checks both the state of the run and the texts on the screen. RunTest hands each of its cases a
 * game that has launched to the menu and started "first_steps"; the run itself waits for W. The
 * state is reached through statics such as GameManager, Globals and GameUI, so a step in one part
 * of a case carries over into the next, and the order of the presses matters. The plain TEST cases
 * build their own TestGame, because they need another connection, no map, or no player at all.
 */
#include "economy/items/rewards_display.hpp"
#include "engine/render/camera.hpp"
#include "gameplay/player/course/course_parts.hpp"
#include "gameplay/player/hud/game_ui.hpp"
#include "gameplay/player/hud/hud_widgets.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/run/globals.hpp"
#include "gameplay/player/states/states_controller.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/rank/ranks.hpp"
#include "support/flaky_server.hpp"
#include "support/journey.hpp"
#include "support/note_taker.hpp"

namespace zv {
namespace {

/// Drops the player onto the finish, and lets the finish screen come up.
void LandOnFinish(TestGame& game) {
  // W starts the run. The finish is then reached by moving the player above it with a downward
  // velocity, so that the landing itself has to set Globals::Finish.
  Press(game, Key::w);
  VRelController& player = *GameManager::Controller();
  player.object->SetPosition(Scenes::FindWithTag("Finish")->Position() + kUp);
  player.velocity = -10.0f * kUp;
  ASSERT_TRUE(game.RunUntil([] { return Globals::Finish(); }));
  game.Run(0.3);
}

/// The first map, played at a desk.
class RunTest : public testing::Test {
 protected:
  // The map is started from the menu, so the launch has to succeed first. A fatal failure here
  // keeps the body of the test from running.
  void SetUp() override {
    ASSERT_TRUE(LaunchToMenu(game));
    ASSERT_TRUE(StartMap(game, "first_steps"));
    InputQueue::MouseMove({640, 360}, {1, 0});
    game.Step(2);
  }

  // Looked up on each call and not kept, because a case may move on to another map, as the one
  // about finishes does.
  static VRelController& Player() { return *GameManager::Controller(); }
  static bool IsAt(const Object* place) {
    return glm::distance(Player().object->Position(), place->Position()) < 0.5f;
  }
  void ReachCheckpoint(int number) {
    // Checkpoints count from 1, and 0 means that none was reached: number 1 is respawn_point[0].
    // The call skips the walk to the checkpoint.
    GameManager::setRespawn(number, Player().object);
    game.Step();
  }
  // The qualified name is needed: inside the class this member hides the free function, and an
  // unqualified call would find only the member.
  void LandOnFinish() { zv::LandOnFinish(game); }

  TestGame game;
};

TEST_F(RunTest, TheKeysPauseRespawnAndRestartWhileTheMouseIsCaptured) {
  EXPECT_TRUE(Shows(game, "PRESS W OR CLICK TO START"));
  game.Run(1);
  Screenshot(game, "desk_start.png");
  Press(game, Key::escape);
  Press(game, Key::w);
  EXPECT_FALSE(Player().IsStarted()) << "not from under the pause screen";
  Press(game, Key::escape);
  // Half a second of running is what lets the timer be above 0.4 at the next pause.
  Hold(game, {Key::w}, 0.5);
  EXPECT_TRUE(Input::MouseCaptured());

  Press(game, Key::escape);
  // Kept for two checks: the timer must be exactly this after the visit to the options, and more
  // than a second later once the run has gone on.
  const float paused = GameManager::RecordTimer();
  EXPECT_GT(paused, 0.4f);
  Tap(game, "OptionsButton");
  Tap(game, "AutoJumpRow");
  Tap(game, "FpsRow");
  Screenshot(game, "desk_options.png");
  EXPECT_TRUE(Player().AutoJump());
  EXPECT_FALSE(Input::MouseCaptured());
  // The first Escape goes back from the options to the pause screen, where Resume can be tapped;
  // the second one resumes the run.
  Press(game, Key::escape);
  EXPECT_TRUE(CanTap(game, "ResumeButton"));
  EXPECT_EQ(GameManager::RecordTimer(), paused);
  Press(game, Key::escape);
  // Long enough for the frame counter, switched on above, to show a figure, and for the timer to
  // pass paused + 1. Going back to a checkpoint does not reset that timer.
  game.Run(1.1);
  EXPECT_EQ(TextOf(game, "Fps"), "60");

  ReachCheckpoint(1);
  Press(game, Key::e);
  EXPECT_TRUE(IsAt(GameManager::Instance()->respawn_point[0]->Point()));
  EXPECT_GT(GameManager::RecordTimer(), paused + 1);

  Press(game, Key::t);
  game.Run(0.5);
  EXPECT_TRUE(Shows(game, "level?\nYour checkpoint progress will be lost."));
  Screenshot(game, "desk_restart.png");
  // "No" has to keep the checkpoint, while "Yes" clears it, moves the player to the start and sets
  // the timer back.
  Tap(game, "No");
  EXPECT_EQ(GameManager::LastRespawnPoint(), 1);
  Press(game, Key::t);
  Tap(game, "Yes");
  EXPECT_TRUE(IsAt(GameManager::PlayerSpawnPoint()));
  EXPECT_EQ(GameManager::LastRespawnPoint(), 0);
  EXPECT_LT(GameManager::RecordTimer(), 0.1f);
  EXPECT_FALSE(Player().IsPaused());
}

TEST_F(RunTest, ADeathGoesBackToTheStartOrToTheLastCheckpointThatExists) {
  ASSERT_TRUE(FallOffMap(game));
  game.Run(0.3);
  Screenshot(game, "desk_dead.png");
  Press(game, Key::space);
  EXPECT_TRUE(IsAt(GameManager::PlayerSpawnPoint()));
  EXPECT_LT(GameManager::RecordTimer(), 0.1f);

  // From here on no key is pressed after a death: the respawn has to come by itself.
  Settings::SetSetting("AutoRespawn", 1);
  // Number 99 is beyond the list, and the later 1 is lower, so it does not replace it. The respawn
  // then takes the last point that exists.
  ReachCheckpoint(99);
  ReachCheckpoint(1);
  ASSERT_TRUE(FallOffMap(game));
  EXPECT_TRUE(IsAt(GameManager::Instance()->respawn_point.back()->Point()));
  // A respawn at a checkpoint keeps the time, unlike the one at the start above. The count of
  // deaths runs on through both.
  EXPECT_GT(GameManager::RecordTimer(), 0.5f);
  EXPECT_EQ(Player().curdies, 2);
  EXPECT_FALSE(Globals::Dead() || GameUI::Instance()->deadScreen->ActiveSelf());
}

TEST_F(RunTest, AFinishPaysOnceHoweverItIsLeft) {
  LandOnFinish();
  Screenshot(game, "desk_finish.png", glm::ivec2(1024, 768));
  // Two ways of leaving the finish, one right after the other, must pay a single point between
  // them.
  Press(game, Key::e);
  Press(game, Key::t);
  EXPECT_EQ(RanksManager::CurrentExp(), 1);
  game.Run(1);
  LandOnFinish();
  EXPECT_FALSE(Shows(game, "NEW BEST"));
  Press(game, Key::enter);
  // Enter leads on to another map. Waiting for control as well as for the new name makes sure that
  // the next landing happens there.
  ASSERT_TRUE(game.RunUntil([] { return HasControl() && MapsManager::LastMapName() != "first_steps"; }));
  EXPECT_EQ(RanksManager::CurrentExp(), 2);
  LandOnFinish();
  Press(game, Key::escape);
  ASSERT_TRUE(game.RunUntilScene("Menu"));
  EXPECT_EQ(RanksManager::CurrentExp(), 3);
}

TEST_F(RunTest, TheViewAndTheWeaponChange) {
  Press(game, Key::q);
  EXPECT_EQ(Player().LocalSelectedWeapon, "pistol");
  Press(game, Key::v);
  Hold(game, {Key::w}, 0.7);
  EXPECT_EQ(Camera::Main()->object->name, "ThirdPersonCamera");
  Screenshot(game, "desk_outside.png", glm::ivec2(2400, 1080));
  Press(game, Key::v);
  EXPECT_EQ(Camera::Main()->object->name, "Eyes");

  Press(game, Key::q);
  // Q went from the knife to the pistol before, and now goes straight back.
  EXPECT_EQ(Player().LocalSelectedWeapon, "knife") << "there is no rifle to stop at";
  // With no pistol selected, Q has nothing to change to.
  CustomizationMain::DeselectAll("pistol");
  Press(game, Key::q);
  EXPECT_EQ(Player().LocalSelectedWeapon, "knife");
}

// The pauses are timed against each other: one at the very start shows nothing even in 7 seconds,
// one after 2 seconds of running shows the banner within 0.5, and one about 0.6 seconds after that
// banner shows none.
TEST_F(RunTest, ABannerComesAtMostEveryThreeSecondsAndGoesWithThePause) {
  const auto banner = [&] { return static_cast<bool>(Shows(game, "Banner placeholder")); };
  // The comma runs the game first and only then looks for the banner.
  const auto after = [&](double seconds) { return game.Run(seconds), banner(); };
  Press(game, Key::escape);
  EXPECT_FALSE(after(7)) << "the run had only just begun";
  Press(game, Key::escape);
  game.Run(2);
  Press(game, Key::escape);
  EXPECT_TRUE(after(0.5));
  Press(game, Key::escape);
  EXPECT_FALSE(after(0.1)) << "the run is never covered";
  Press(game, Key::escape);
  EXPECT_FALSE(after(0.5)) << "the last came less than three seconds ago";
}

TEST_F(RunTest, RewardsAreListedWithoutBeingGranted) {
  const Ref<RewardsDisplay> list = GameUI::Instance()->rewardUI;
  // The list lies under the finish screen, which has to be up for its texts to count as shown.
  GameUI::Instance()->FinishScreenOn();
  list->UpdateDisplay(
      {{"soft", 250}, {"no_such_item", 1}, {"knife_case", 3}, {"skin_ninja", 1}, {"rank", 40}});
  game.Run(0.3);
  const std::vector<std::string> names = ShownTexts(game, "FinishScreen/Rewards");
  // Five rewards make four lines: the unknown item is left out, so the knife case moves up to
  // index 1.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "250 Coins");
  EXPECT_EQ(list->tempRewards[0]->iconName, "v_coins_huge");
  EXPECT_TRUE(names[1].starts_with("3 "));
  EXPECT_FALSE(CustomizationMain::ItemExist("skin_ninja"));
  list->UpdateDisplay({});
  EXPECT_TRUE(ShownTexts(game, "FinishScreen/Rewards").empty());
}

// A finish is the record only on a board that the server says is empty; offline, or before the board has
// answered, nothing is known of the record.
TEST(FinishScreen, ShowsTheOwnTimeAsTheRecordOnlyWhenTheServerSaysNobodyIsOnTheBoard) {
  const std::pair<ServerLine, bool> linesAndOwnTime[] = {
      {ServerLine::up, true}, {ServerLine::refusing, false}, {ServerLine::silent, false}};
  for (const auto& [line, ownTime] : linesAndOwnTime) {
    SCOPED_TRACE(static_cast<int>(line));
    TestGame game({.patience = std::chrono::milliseconds(200)});
    FlakyServer server(game);
    AllowLostConnection(game);
    // Refused from the start, the game is offline; silenced later, it waits for answers that never come.
    if (line == ServerLine::refusing) server.SetLine(line);
    ASSERT_TRUE(LaunchToMenu(game, {server.Url()}));
    // For the silent case the line is cut only here, because the launch needs its answers.
    server.SetLine(line);
    ASSERT_TRUE(StartMap(game, "first_steps"));
    game.Run(1);
    // The world record is blank in all three cases; only the record on the finish screen tells
    // them apart.
    EXPECT_EQ(TextOf(game, "WorldRecord"), "WR: -.--");
    LandOnFinish(game);
    if (line == ServerLine::refusing) Screenshot(game, "finish_offline.png");
    EXPECT_EQ(TextOf(game, "RecordTime/Value"), ownTime ? TextOf(game, "BestTime/Value") : " -.--");
  }
}

TEST(MapLoading, ACancelledDownloadLeavesThePlayerInTheMenu) {
  TestGame game;
  game.AllowError("sugar_rush");
  ASSERT_TRUE(LaunchToMenu(game));
  MapsManager::LauncGame(MapsList::GetMap("sugar_rush"), MapLaunchType::singleplayer);
  ASSERT_TRUE(game.RunUntil([] { return Scenes::Find("Download/Cancel") != nullptr; }));
  Screenshot(game, "run_download.png");
  Scenes::Find("Download/Cancel")->Send("Click");
  // Time for a map that still loaded in spite of the cancelling to show itself.
  game.Run(2);
  EXPECT_EQ(Scenes::ActiveName(), "Menu");
}

TEST(FrameCounter, MakesALowerTargetUpToSixty) {
  // What the target lacks to 60 is added, up to 60: 28 frames at a target of 30 show 28 + 30 = 58,
  // and 40 would give 70 but stop at 60. Targets of 60 and more leave the count as it is.
  const int cases[][3] = {{28, 30, 58}, {40, 30, 60}, {45, 60, 45}, {140, 144, 140}};
  for (const auto& [frames, target, shown] : cases) EXPECT_EQ(fpsView::ShownRate(frames, target), shown);
}

TEST(CharacterStates, TheBaseLeadsItsChildrenAndRefusesUnknownStates) {
  using Cluster = StatesController::StateType;
  TestGame game;
  NoteTaker* notes = SpawnWithNotes(R"(
StatesController:
  baseController: true
  stateModes:
    - type: Mooving
      states:
        - {name: idle, basicOperation: [self.Note: idle]}
        - {name: run, basicOperation: [self.Note: run], loopOperation: [self.Note: step], outCalledOperation: [self.Note: wave]}
children:
  - name: Model
    StatesController:
      stateModes:
        - type: Mooving
          states: [{name: idle}, {name: run, basicOperation: [root.Note: legs], outCalledOperation: [root.Note: arm]}]
)");
  auto* states = notes->object->Get<StatesController>();
  states->SetState(Cluster::Mooving, "run");
  // Asking for the state that is already set does nothing, so "run" is noted once.
  states->SetState(Cluster::Mooving, "run");
  game.Step();
  EXPECT_EQ(notes->Take(), "run legs step") << "a model that starts late catches up";
  // The false makes the operations run again although the state is the same. Mode 0 is Mooving;
  // there is no mode 7, and that call leaves no note. The empty name in the call after them means
  // the current state.
  states->SetState(0, "run", false);
  states->SetState(7, "run", false);
  states->CallOutOpperation(Cluster::Mooving, "", true);
  EXPECT_EQ(notes->Take(), "run legs wave arm");

  game.ExpectError("No stateName=fly. Please use one of these: idle, run.");
  game.ExpectError("No stateType=Reactions. Please use one of these: Mooving.");
  states->SetState(Cluster::Mooving, "fly");
  states->SetState(Cluster::Reactions, "death");
  EXPECT_EQ(states->GetState(Cluster::Mooving), "run");
  // A reset goes to the first state listed. The model's idle has no operation, so the base alone
  // leaves a note.
  states->ResetState("Mooving");
  EXPECT_EQ(notes->Take(), "idle");
}

}  // namespace
}  // namespace zv
