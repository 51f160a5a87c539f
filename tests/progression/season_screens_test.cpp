/*
 * Checks what the season pass puts on screen: the window with its challenge and level rows, the
 * progress widget, and the badge that passes a ticket and level on as JSON. The tests set the
 * record directly or let a scripted server supply it, run a few frames, and compare notes, rows
 * and requests. Where there is a server, it is declared before the TestGame and so outlives it.
 */
#include "economy/items/inventory.hpp"
#include "engine/ui/canvas.hpp"
#include "progression/season_pass/season_badge.hpp"
#include "progression/season_pass/season_window.hpp"
#include "support/note_taker.hpp"
#include "support/scripted_server.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

/// A window whose rows show nothing.
constexpr const char* kWindow = R"(
SPM_MainUI:
  chalengesContent: Challenges
  chalengeTemplate: ChallengeRow
  levelsContent: Levels
  levelTemplate: LevelRow
  onPassRequiredInform: [self.Note: pass required]
children:
  - {name: Challenges}
  - {name: Levels}
  - {name: ChallengeRow, active: false, SPM_ChalengeUI: {}}
  - {name: LevelRow, active: false, SPM_LevelUI: {}}
)";

TEST(SeasonWindow, AClaimGrantsOnlyAReachedLevelAndOnlyWithThePass) {
  // The first level takes 100 points, so 99 gives only a preview. At 100 the pass decides between
  // a claim and the notice, and a level already claimed gives a preview again.
  const struct {
    int points;
    std::int64_t claimed;
    bool pass;
    const char* heard;
    std::int64_t claimedAfter;
  } cases[] = {
      {99, 0, true, "preview soft 100", 0},
      {100, 0, false, "pass required", 0},
      {100, 0, true, "claimed soft 100", 1},
      {100, 1, true, "preview soft 100", 1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.heard);
    ScriptedServer server;
    TestGame game;
    server.Serve(game);
    NoteTaker* notes = SpawnWithNotes(kWindow);
    SPM_MainUI* window = notes->object->Get<SPM_MainUI>();
    // The two handlers note different words, so the text taken below tells a claim from a preview.
    window->onRewardClaimed.Connect(window, [&](const std::string& id, int ammount) {
      notes->Note("claimed " + id + " " + std::to_string(ammount));
    });
    window->onRewardPreview.Connect(window, [&](const std::string& id, int ammount) {
      notes->Note("preview " + id + " " + std::to_string(ammount));
    });
    // Bit 0 of `lrcm` stands for level 0, so `claimed` is 1 once its reward is taken.
    SPM_Main::SetProgressData({.tp = each.points, .lrcm = each.claimed});
    SPM_Main::PassActivated() = each.pass;

    notes->object->Send("TakeLevelRewards", {0});
    EXPECT_EQ(notes->Take(), each.heard);
    EXPECT_EQ(SPM_Main::ProgressData()->lrcm, each.claimedAfter);
    // Gives a request time to go out. Only the case that changes the claimed levels may send one;
    // previews and refusals send none.
    game.Run(0.2);
    EXPECT_EQ(server.Heard("SeasonsSet").size(), each.claimedAfter == each.claimed ? 0u : 1u);
  }
}

TEST(SeasonWindow, ItFillsARowForEachActiveChallengeAndLevel) {
  ScriptedServer server;
  TestGame game;
  server.Serve(game);
  Object* window = SpawnWithNotes(kWindow)->object;
  SPM_Main::SetProgressData(
      {.tp = 130, .ac = {{.id = 1, .progress = 3}, {.id = 99}, {.id = 3, .progress = -1}}});
  game.Step();
  const auto shown = [&](const char* parent) {
    std::vector<int> ids;
    for (Object* row : Scenes::Find(parent)->Children()) {
      // Rows out of use stay among the children but inactive, so they have to be skipped.
      if (!row->ActiveSelf()) continue;
      if (const auto* challenge = row->Get<SPM_ChalengeUI>()) ids.push_back(challenge->Id);
      if (const auto* level = row->Get<SPM_LevelUI>()) ids.push_back(level->Id);
    }
    return ids;
  };
  EXPECT_EQ(shown("Challenges"), (std::vector<int>{1, 3})) << "A challenge without a definition has no row";
  EXPECT_EQ(shown("Levels").size(), SPM_Storage::Levels().size());

  SPM_Main::SetProgressData({.ac = {{.id = 2}}});
  game.Step();
  EXPECT_EQ(shown("Challenges"), (std::vector<int>{2}));
  // The first record had three entries and this one has a single one; the spare rows are switched
  // off, not destroyed.
  EXPECT_EQ(window->Get<SPM_MainUI>()->chalengeUIs.size(), 3u) << "Rows are reused";
}

TEST(SeasonWindow, AReplaceThatTheServerRefusesKeepsTheChallengeAndSaysSo) {
  ScriptedServer server;
  TestGame game;
  server.Serve(game);
  Object* window = Spawn(R"(
SPM_MainUI: {chalengesContent: Challenges, chalengeTemplate: {template: Season/ChallengeRow}, levelsContent: Levels,
             levelTemplate: LevelRow}
children:
  - {name: Challenges}
  - {name: Levels}
  - {name: LevelRow, active: false, SPM_LevelUI: {}}
)");
  SPM_Main::SetProgressData({.ac = {{.id = 1, .progress = 2}}});
  game.Step();
  // Held through both replacements, which works because the window fills the same row again
  // instead of making a new one.
  SPM_ChalengeUI& row = *window->Get<SPM_MainUI>()->chalengeUIs.at(0);
  Object* refused = row.object->Find("Refused");
  EXPECT_FALSE(refused->ActiveSelf());

  game.ExpectError("<SPM_NetworkManager>[ReplaceChalenge]");
  game.AllowError("Request Error Type ReplaceChallenge");
  server.Answer("ReplaceChallenge", kMark + "error code 3: there is no other challenge");
  row.Replace();
  // The reply comes only in later frames. Until then the buttons are off, so a second request
  // can't be started from the row.
  EXPECT_FALSE(row.object->Find("Side")->Get<CanvasGroup>()->interactable) << "while the server thinks";
  game.Run(0.5);
  EXPECT_TRUE(refused->ActiveSelf());
  EXPECT_TRUE(row.object->Find("Side")->Get<CanvasGroup>()->interactable);
  EXPECT_EQ(row.Id, 1);
  // A refusal leaves both the id and the progress of 2 as they were.
  EXPECT_EQ(SPM_Main::ProgressData()->ac.at(0).progress, 2);
  EXPECT_EQ(server.Heard("ReplaceChallenge").size(), 1u);

  // This reply is a whole record, with challenge 5 where 1 was, and the row takes its new id from
  // it.
  server.Answer("ReplaceChallenge", kMark + R"({"tp":0,"lrcm":0,"ac":[{"id":5,"progress":0}]})");
  row.Replace();
  EXPECT_FALSE(refused->ActiveSelf()) << "a new try clears the word";
  game.Run(0.5);
  EXPECT_EQ(row.Id, 5);
  EXPECT_FALSE(refused->ActiveSelf());
}

/// A progress widget whose texts and bar are noted, on a season that the server loads with these points.
NoteTaker* Widget(ScriptedServer& server, TestGame& game, int points) {
  server.Serve(game);
  // Set before any frame runs, so the season loads with these points.
  server.Answer("SeasonsGet", kMark + R"({"tp":)" + std::to_string(points) + R"(,"lrcm":0,"ac":[]})");
  NoteTaker* notes = SpawnWithNotes(R"(
SPM_ProgressUI:
  levelInfo: {format: "level {0}", action: [self.Note]}
  progress: [self.Note]
  progressInfo: {format: "{0} of {1}", action: [self.Note]}
  ifSeasonAvailable: [self.Note]
)");
  EXPECT_TRUE(game.RunUntil([] { return SPM_Main::ProgressData() != nullptr; }));
  // One more frame after the record is there, for the widget to write its texts.
  game.Step();
  return notes;
}

TEST(SeasonWidget, ItCountsFromNoughtAndFillsUpWithTheLastLevel) {
  // Points count from the start of the current level: 175 less the 100 of the first leaves 75 of
  // 150, a bar of 0.5. Past the last level the bar stays full at 650 of 650.
  const struct {
    int points;
    const char* shown;
  } cases[] = {
      {40, "level 0 0.4 40 of 100 True"},
      {175, "level 1 0.5 75 of 150 True"},
      {99999, "level 12 1 650 of 650 True"},
  };
  for (const auto& [points, shown] : cases) {
    ScriptedServer server;
    TestGame game;
    NoteTaker* notes = Widget(server, game, points);
    // The season's availability is noted twice, ahead of the level texts and again after them.
    EXPECT_EQ(notes->Take(), std::string("True ") + shown) << points;
  }
}

TEST(SeasonWidget, AnEndedSeasonShowsNoCountdown) {
  ScriptedServer server;
  TestGame game;
  // A season that finished in the past, with one level of 10 points, so 5 points fill half the
  // bar. The progress still shows; only the availability is False.
  Resources::Replace("SPM_Storage", CookData(R"(
type: SPM_Storage
seasonFinishDate: {data: "1/1/2020 12:00:00 AM"}
levels: [{displayName: "1", requiredProgress: 10, rewardsIds: []}]
)"));
  NoteTaker* notes = Widget(server, game, 5);
  EXPECT_EQ(notes->Take(), "level 0 0.5 5 of 10 False");
  // Fails the test if any countdown text comes during the second that runs next.
  notes->object->Get<SPM_ProgressUI>()->timeToEndLeft.action.Connect(
      notes, [](const std::string& text) { ADD_FAILURE() << "A countdown: " << text; });
  game.Run(1);
  EXPECT_FALSE(notes->object->Get<SPM_ProgressUI>()->Available());
}

TEST(SeasonBadge, ItShowsTheBestPassHeldAndReadsOnlyBadges) {
  TestGame game;
  NoteTaker* notes = SpawnWithNotes(R"(
SPM_VrelComponent:
  onTicketLoad: {action: [self.Note]}
  onLevelRefresh: {format: "level {0}", action: [self.Note]}
)");
  const auto* badge = notes->object->Get<SPM_VrelComponent>();
  EXPECT_EQ(badge->Generate(), R"({"ticket":"","level":0})");
  // With no pass held, Generate still returns a badge, with an empty ticket, but shows nothing.
  EXPECT_EQ(notes->Take(), "");

  CustomizationMain::AddItem("season_pass", 1, "", SavePriority::NoSync);
  CustomizationMain::AddItem("season_pass_premium", 1, "", SavePriority::NoSync);
  // Both passes are held and the premium one wins. Generate also shows the badge it returns, as
  // the notes after it tell.
  EXPECT_EQ(badge->Generate(), R"({"ticket":"season_pass_premium","level":0})");
  EXPECT_EQ(notes->Take(), "season_pass_premium level 0");

  game.AllowError("Json");
  // Only the last text shows anything. The first has no ticket, so its level 7 is ignored too, and
  // the second isn't JSON, which may log an error but must not change the badge.
  for (const char* text :
       {R"({"ticket":"","level":7})", "not a badge", R"({"ticket":"season_pass","level":7})"})
    badge->GenerateFromJson(text);
  EXPECT_EQ(notes->Take(), "season_pass level 7");
}

}  // namespace
}  // namespace zv
