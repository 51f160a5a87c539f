/*
 * Checks the season pass record: matching facts against challenge conditions, turning progress
 * into points and levels, claiming rewards, and handling server replies. The record and the
 * tracking switch are static in SPM_Main, so tests that need them set them first, through Load or
 * SetProgressData. UpdateProgress carries facts to the active challenges, and a claimed challenge
 * gives the points that raise the level.
 */
#include "progression/season_pass/season_progress.hpp"

#include <gmock/gmock.h>

#include "app/online_services.hpp"
#include "support/scripted_server.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

using testing::ElementsAre;

// The values are all text, so a condition such as "<76" has to read the number out of "75.5".
const SPM_Main::Facts kFinish{
    {"mode", "vrel"}, {"difficulty", "beginner"}, {"map_id", "m1"}, {"finish_time", "75.5"}};

// The record arrives some frames after Reload, hence the wait. A failed ASSERT leaves only this
// function, and the calling test goes on.
void Load(TestGame& game) {
  ConnectToServer({});
  SPM_Main::Reload();
  ASSERT_TRUE(game.RunUntil([] { return SPM_Main::ProgressData(); }));
}

TEST(SeasonPass, ConditionsMatchFacts) {
  // `allotted_time` isn't among the facts, so even `any` fails. Comparisons are strict, 75.5 not
  // being below 75.5, and they fail when either side isn't a number.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"map_id", "any", true},           {"allotted_time", "any", false}, {"difficulty", "beginner", true},
      {"difficulty", "Beginner", false}, {"finish_time", "<76", true},    {"finish_time", "<75.5", false},
      {"finish_time", ">75", true},      {"finish_time", "<soon", false}, {"map_id", ">0", false},
  };
  for (const auto& [id, value, holds] : cases)
    EXPECT_EQ(SPM_Main::CheckKey({id, value}, kFinish), holds) << id << value;
}

TEST(SeasonPass, FinishesCompleteAChallengeWhosePointsReachALevelAndAllOfItLasts) {
  TestGame game;
  Load(game);
  const auto warmUp = [] { return SPM_Main::GetChalengeState(SPM_Main::ProgressData()->ac[0]); };
  SPM_Main::UpdateProgress(1, kFinish);
  EXPECT_EQ(SPM_Main::ProgressData()->tp, 0) << "Tracking is off";
  SPM_Main::ProgressTrackingEnabled() = true;
  // Only reports made from here on count: 2 + 2 + 1 = 5, which is the progress challenge 2 has in
  // the record below.
  SPM_Main::UpdateProgress(2, kFinish);
  SPM_Main::UpdateProgress(2, kFinish);
  // Claiming an unfinished challenge has no effect; it can still be completed and claimed later.
  SPM_Main::TakeChalengeReward(1);
  EXPECT_EQ(warmUp(), ChalengeState::InProgress) << "A report never overshoots";
  SPM_Main::UpdateProgress(1, kFinish);
  EXPECT_EQ(warmUp(), ChalengeState::Completed);
  EXPECT_EQ(SPM_Main::CurrentLevel(), 0);
  SPM_Main::TakeChalengeReward(1);
  // The second claim adds no points, as the first has set the challenge's progress to -1.
  SPM_Main::TakeChalengeReward(1);
  EXPECT_EQ(SPM_Main::GetLevelState(0), LevelState::Reached);
  SPM_Main::TakeLevelRewards(0);
  // Claimed levels are bits of `lrcm`. Levels 0 and 40 give 1 + 2^40 = 1099511627777, which
  // wouldn't fit in 32 bits.
  SPM_Main::TakeLevelRewards(40);
  std::optional<bool> replaced;
  // The answer comes through the callback in a later frame. Challenge 5 then stands in the place
  // of 3, with progress 0.
  SPM_Main::ReplaceChalenge(3, [&](bool done) { replaced = done; });
  game.Run(1);
  EXPECT_EQ(replaced, true);

  game.Restart();
  Load(game);
  EXPECT_EQ(WriteJson(ToValue(*SPM_Main::ProgressData())),
            R"({"tp":130,"lrcm":1099511627777,"ac":[{"id":1,"progress":-1},{"id":2,"progress":5},)"
            R"({"id":5,"progress":0},{"id":4,"progress":0}]})");
  EXPECT_EQ(SPM_Main::CurrentLevel(), 1);
  EXPECT_EQ(SPM_Main::GetLevelState(0), LevelState::RewardClaimed);
  EXPECT_THAT(SPM_Main::ActiveChalengesKeys()["difficulty"], ElementsAre("beginner", "beginner", "easy"));
}

TEST(SeasonPass, WithEveryLevelReachedTheLevelIsTheirNumber) {
  TestGame game;
  SPM_Main::SetProgressData({});
  SPM_Main::SetBonusProgress(1e6f);
  // The level is then one past the last index, so NextLevelData has to stay on the last level.
  EXPECT_EQ(SPM_Main::CurrentLevel(), std::ssize(SPM_Storage::Levels()));
  EXPECT_EQ(SPM_Main::CurrentProgress(), SPM_Main::MaxProgress());
  EXPECT_EQ(SPM_Main::NextLevelData(), &SPM_Storage::Levels().back());
}

TEST(SeasonPass, BadRepliesKeepTheRecord) {
  ScriptedServer server;
  TestGame game;
  server.Serve(game);
  SPM_Main::SetProgressData({.tp = 40});
  game.ExpectError("<SPM_NetworkManager>");
  game.AllowError("Json");
  // An empty reply, plain text, JSON without the leading mark, and the mark with null. After each
  // the callback must still be called, with false, and the 40 points must remain.
  for (const std::string& reply :
       {std::string(), std::string("an error"), std::string(R"({"tp":1})"), kMark + "null"}) {
    server.Answer("", reply);
    std::optional<bool> replaced;
    SPM_Main::Reload();
    SPM_Main::ReplaceChalenge(1, [&](bool done) { replaced = done; });
    game.Run(0.2);
    EXPECT_EQ(replaced, false) << reply;
    EXPECT_EQ(SPM_Main::ProgressData()->tp, 40) << reply;
  }
}

TEST(SeasonPass, TheServerAmendsButAddsNothing) {
  TestGame game;
  // A copy, so the unamended season remains to compare with.
  SPM_Storage season = SPM_Storage::Storage();
  // Fields left out keep their values, as does the level given as null. An empty `keys` is
  // different from a missing one: it clears the conditions of challenge 2. The unknown id 99 adds
  // no challenge.
  season.CompareLocalAndRemoteData(FromValue<SPM_Storage>(ParseJson(R"({
    "seasonFinishDate": {"data": "1/2/2030"},
    "levels": [null, {"displayName": "Two", "requiredProgress": 222}],
    "chalenges": [{"id": 1, "chalengeCompleteValue": 9}, {"id": 2, "keys": []}, {"id": 99}]})")));
  EXPECT_EQ(season.seasonFinishDate.data, "1/2/2030");
  EXPECT_EQ(season.seasonStartDate.ToDateTime(), SPM_Storage::SeasonStartDate());
  EXPECT_EQ(season.levels[0].requiredProgress, SPM_Storage::Levels()[0].requiredProgress);
  EXPECT_EQ(season.levels[1].requiredProgress, 222);
  EXPECT_EQ(season.levels[1].rewardsIds, SPM_Storage::Levels()[1].rewardsIds);
  EXPECT_EQ(season.chalenges[0].chalengeCompleteValue, 9);
  EXPECT_EQ(season.chalenges[0].Conditions().size(), 1);
  EXPECT_EQ(season.chalenges[1].Conditions().size(), 0);
  EXPECT_EQ(season.chalenges.size(), SPM_Storage::Storage().chalenges.size());
}

TEST(SeasonPass, ScenesReportFacts) {
  ScriptedServer server;
  TestGame game;
  server.Serve(game);
  SPM_Main::SetProgressData({.ac = {{.id = 4}}});
  SPM_Main::ProgressTrackingEnabled() = true;
  Object* reporter =
      Spawn("SPM_ProgressController: {keys: [{id: difficulty, value: medium}], SelectedKey: difficulty}");
  reporter->Send("UpdateProgress", {1});
  // Changes the value of the selected key, `difficulty`. The report of 1 made as `medium` doesn't
  // count for challenge 4, the report of 2 made as `easy` does, so the progress is 2 and not 3.
  reporter->Send("UpdateSelectedKey", {std::string("easy")});
  reporter->Send("UpdateProgress", {2});
  game.Run(0.2);
  // Exactly one message: the report that moved no challenge isn't sent.
  EXPECT_THAT(server.Heard("SeasonsSet"),
              ElementsAre(testing::EndsWith(
                  R"("data":"{\"tp\":0,\"lrcm\":0,\"ac\":[{\"id\":4,\"progress\":2}]}"})")));
}

}  // namespace
}  // namespace zv
