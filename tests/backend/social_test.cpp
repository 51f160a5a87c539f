/*
 * Checks signing in, achievements, best times and cached leaderboard pages against a scripted
 * server. A finish or report puts a best time, in milliseconds, into local storage and from there
 * to the server through SetLeaderboardValue; GetAllLeaderboardsUser brings the server's times
 * back. Most tests lose an answer somewhere on that path and count the submissions heard. The
 * first read of a best time asks for the server's copy, and unsent times wait for it, so the order
 * of reads, finishes and frames matters. After a restart the server and the boards have to be set
 * up again.
 */
#include <gmock/gmock.h>

#include "backend/http/http_parameters.hpp"
#include "backend/social/social_api.hpp"
#include "engine/core/files.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/settings/settings.hpp"
#include "foundation/startup/scene_loader.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/menu/sign_in_step.hpp"
#include "support/scripted_server.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::SizeIs;

class Social : public testing::Test {
 protected:
  Social() { Serve(); }

  /// Also again after a restart of the game.
  void Serve() {
    server.Serve(game);
    // The game names a board by its id and the server by its key: a time reported for a goes out
    // as ka.
    Resources::Replace("SocialDataBase", CookData(R"(
      type: SocialDataBase
      items: [{id: a, key: ka}, {id: b, key: kb}, {id: c, key: kc}, {id: d, key: kd}])"));
  }

  /// The server takes the times but its answers are lost, so they stay unsent.
  void ReportWithAnswersLost(const std::vector<std::pair<std::string, std::int64_t>>& times) {
    game.AllowError("error code 9");
    server.Answer("GetAllLeaderboardsUser", kMark + R"({"status":true,"boards":[]})");
    server.Answer("SetLeaderboardValue", "error code 9");
    // Reading a best time fetches the server's times, and the frames after it let them arrive, so
    // the reports below are sent without waiting. The list must not be empty, as its first board
    // is used here.
    SocialApiMain::GetLocalUserScore(times.front().first);
    game.Run(0.2);
    for (const auto& [board, value] : times) SocialApiMain::ReportScore(board, value);
    game.Run(0.2);
  }

  /// The board and time of every submission the server has heard.
  std::vector<std::string> Sent() const {
    std::vector<std::string> values;
    for (const std::string& body : server.Heard("SetLeaderboardValue")) {
      // The body's "data" is itself a JSON text, hence the two parses. A value sent as 40000.0 is
      // printed here as 40000.
      const Value data = ParseJson(ParseJson(body).At("data").AsString());
      values.push_back(fmt::format("{} {}", data.At("board").AsString(), data.At("newValue").AsNumber()));
    }
    return values;
  }

  /// What the launch step reported.
  std::optional<bool> RunSignInStep(bool connected) {
    auto* step = Spawn("VrelSocialsInitializtor: {}")->Get<VrelSocialsInitializtor>();
    std::optional<bool> result;
    // Connected before the step starts, so a result given at once is caught too. Nullopt means
    // that the step has not ended within four steps.
    step->onAuthorizatioFinised.Connect(step, [&](bool value) { result = value; });
    step->StartAuthorization(connected);
    game.Step(4);
    return result;
  }

  // Declared before the game, so it still exists while the game is being destroyed.
  ScriptedServer server;
  TestGame game;
};

TEST_F(Social, AGuestUntilSignedInAndAgainAfterSigningOut) {
  const std::string guest = SocialApiMain::GetLocalUserName(false);
  EXPECT_THAT(guest, testing::MatchesRegex("Guest#[0-9]{4,5}"));
  std::optional<bool> silently;
  SocialApiMain::Autorization([&](bool signedIn) { silently = signedIn; });
  game.Step(2);
  EXPECT_EQ(silently, false) << "Nobody has signed in here, and the player is not asked";
  EXPECT_FALSE(std::filesystem::exists(game.DataDir() / "account.json"));
  // The step's result follows the connection and not the success of the sign-in: the test below
  // gets true from a sign-in that fails.
  EXPECT_EQ(RunSignInStep(true), true);
  Settings::SetSetting("Use_GPGS", 1);
  // The setting asks for a sign-in, but without a connection none is made.
  EXPECT_EQ(RunSignInStep(false), false);
  EXPECT_FALSE(SocialApiMain::Authenticated());

  RunSignInStep(true);
  const std::string id = SocialApiMain::GetLocalUserInfo(true).id;
  game.Restart();
  EXPECT_EQ(RunSignInStep(true), true);
  EXPECT_EQ(game.TimesLogged("Silent SignIn Succeeded"), 1);
  EXPECT_EQ(SocialApiMain::GetLocalUserInfo(true).id, id);
  // With true the guest's name is given even while signed in; with false it is the account's.
  EXPECT_EQ(SocialApiMain::GetLocalUserName(true), guest);
  EXPECT_NE(SocialApiMain::GetLocalUserName(false), guest);
  SocialApiMain::DeAuthorization(nullptr);
  EXPECT_FALSE(SocialApiMain::Authenticated());
}

TEST_F(Social, AFailedSignInEndsTheStepAndIsNotTriedAgain) {
  ASSERT_TRUE(WriteFile(game.DataDir() / "account.json", "damaged"));
  Settings::SetSetting("Use_GPGS", 1);
  game.ExpectError("SignIn failed");
  EXPECT_EQ(RunSignInStep(true), true);
  EXPECT_EQ(SocialApiInitializator::State(), InitializationState::Failed);
  // The setting goes back to 0, so the next launch does not run into the same failure. The damaged
  // file is left as it was.
  EXPECT_EQ(Settings::GetValue("Use_GPGS"), 0);
  EXPECT_EQ(ReadTextFile(game.DataDir() / "account.json"), "damaged");
}

TEST_F(Social, AchievementsCallBackOnce) {
  AndroidModule module;
  std::vector<bool> answers;
  const auto ask = [&] {
    module.SetAchivement("first", [&](bool done) { answers.push_back(done); });
    module.LoadAchievements([&](const auto& list) { answers.push_back(list.has_value()); });
    module.LoadAchievementsDescriptions([&](const auto& list) { answers.push_back(list.has_value()); });
  };
  // No frame runs in this test, so the answers come within the calls. Before Activate each request
  // is answered with a failure and not left open.
  ask();
  module.Activate(nullptr);
  ask();
  EXPECT_THAT(answers, ElementsAre(false, false, false, true, true, true));
}

TEST_F(Social, OnlyTheServersBetterTimesAreCopiedAndOnlyBetterOnesSent) {
  SocialApiMain::ReportScore("a", 40'000);
  EXPECT_EQ(StoredSettings::GetString("LocalScoreStorage"),
            R"({"scores":[{"userId":null,"score":40000,"formatedScore":null,"date":")" +
                game.DeviceClock().UtcNow().ToIso() + R"(","leaderboardID":"a","rank":0}]})");
  game.Run(0.2);
  // Written straight to the storage, without a report, so neither time is sent by itself.
  SocialApiMain::currentModule().SetScoreToStorage("b", 50'000);
  SocialApiMain::currentModule().SetScoreToStorage("c", 50'000);
  std::vector<std::string> boards;
  // A lower time is better. The server's time loses to a's 40'000, beats b's 50'000 and fills the
  // empty d; the 0 for c counts as no time. The last two keys belong to no board of the data base
  // and must do no harm.
  for (const auto& [key, value] :
       {std::pair{"ka", 45'000}, {"kb", 45'000}, {"kc", 0}, {"kd", 45'000}, {"unknown", 1}, {"ke", -5}}) {
    boards.push_back(fmt::format(R"({{"board_key":"{}","data":{{"status":true,"value":{}}}}})", key, value));
  }
  server.Answer("GetAllLeaderboardsUser", kMark + R"({"status":true,"boards":[)" + Join(boards, ",") + "]}");
  EXPECT_FALSE(SocialApiMain::GetLocalUserScore("d"));
  game.Run(0.2);
  for (const auto& [board, best] : {std::pair{"a", 40'000}, {"b", 45'000}, {"c", 50'000}, {"d", 45'000}}) {
    EXPECT_EQ(SocialApiMain::GetLocalUserScore(board)->score, best) << board;
  }

  // SendScore compares with the server's time, not the local one. 45'000 equals what the server
  // holds and is dropped; 44'000 is better and goes out.
  for (const int time : {45'000, 44'000}) lb_Main::SendScore("kb", time);
  lb_Main::SendScore("ke", 99'000);  // A time below 1 ms is none, as 0 is.
  game.Run(0.2);
  lb_Main::SendScore("kb", 44'500);  // Worse than what the server has taken since.
  lb_Main::SendScore("ke", 99'500);
  // Sent although c's local best is 50'000, because the server's own value for kc is 0 and so
  // none.
  lb_Main::SendScore("kc", 99'000);
  game.Run(0.2);
  EXPECT_THAT(server.Heard("GetAllLeaderboardsUser"), SizeIs(1));
  EXPECT_THAT(
      server.Heard("SetLeaderboardValue"),
      ElementsAre(EndsWith(R"("data":"{\"board\":\"ka\",\"newValue\":40000.0}"})"), EndsWith(R"(44000.0}"})"),
                  EndsWith(R"(ke\",\"newValue\":99000.0}"})"), EndsWith(R"(99000.0}"})")));
}

TEST_F(Social, AStoredBestBelowAMillisecondGivesWayToTheServersTime) {
  // Compared as plain numbers, -5'000 and 0 would beat any real time and block the board for good.
  for (const auto& [board, stored] : {std::pair{"a", -5'000}, {"b", 0}}) {
    SocialApiMain::currentModule().SetScoreToStorage(board, stored);
  }
  server.Answer("GetAllLeaderboardsUser",
                kMark +
                    R"({"status":true,"boards":[{"board_key":"ka","data":{"status":true,"value":45000}},)" +
                    R"({"board_key":"kb","data":{"status":true,"value":45000}}]})");
  // One read brings the times of all boards, so b is corrected as well without having been asked
  // for.
  SocialApiMain::GetLocalUserScore("a");
  game.Run(0.2);
  for (const char* board : {"a", "b"})
    EXPECT_EQ(SocialApiMain::GetLocalUserScore(board)->score, 45'000) << board;
}

TEST_F(Social, ATimeTheServerDidNotTakeIsSentAgainAtTheNextFinishOrLaunchUntilItIsTaken) {
  const auto serve = [&] {
    server.Serve(game);
    Resources::Replace("SocialDataBase",
                       CookData("{type: SocialDataBase, items: [{id: first_steps, key: kf}]}"));
  };
  serve();
  game.AllowError("error code 9");
  server.Answer(
      "GetAllLeaderboardsUser",
      kMark + R"({"status":true,"boards":[{"board_key":"kf","data":{"status":true,"value":45000}}]})");
  EXPECT_EQ(SocialApiMain::GetLocalUserScore("first_steps"), std::nullopt);
  game.Run(0.2);
  const auto sent = [&] {
    std::vector<double> values;
    for (const std::string& body : server.Heard("SetLeaderboardValue")) {
      values.push_back(ParseJson(ParseJson(body).At("data").AsString()).At("newValue").AsNumber());
    }
    return values;
  };
  const auto finish = [&](float seconds, bool taken) {
    server.Answer("SetLeaderboardValue", taken ? "ok" : "error code 9");
    MapsManager::CalculateMapFinish("first_steps", seconds);
    game.Run(0.2);
  };
  // 40 s is better than the server's 45 s, so it is sent, and the error leaves it unsent.
  finish(40, false);
  EXPECT_THAT(sent(), ElementsAre(40'000));
  // 42 s is no record, but the finish takes the unsent 40'000 along. That one is taken, so the
  // finish of 43 s finds nothing to send.
  finish(42, true);
  finish(43, true);
  EXPECT_THAT(sent(), ElementsAre(40'000, 40'000)) << "sent again once, at the next finish";

  finish(39, false);
  game.Restart();
  serve();
  server.Answer("SetLeaderboardValue", "ok");
  // The best time comes from local storage at once, while the same read asks for the server's
  // times. When they arrive, 39'000 is still better than the server's 45'000 and is sent.
  EXPECT_EQ(SocialApiMain::GetLocalUserScore("first_steps")->score, 39'000);
  game.Run(0.2);
  EXPECT_THAT(sent(), ElementsAre(40'000, 40'000, 39'000, 39'000)) << "and at the next launch";
  game.Restart();
  serve();
  SocialApiMain::GetLocalUserScore("first_steps");
  game.Run(0.2);
  EXPECT_THAT(sent(), SizeIs(4));
}

TEST_F(Social, ATimeTheServerIsKnownToHoldIsNotSentAgain) {
  // "lost": the server took 40 s, but its answer was lost. "elsewhere": another device sent a better time.
  const auto launch = [&](const std::string& serverBoards, const char* sendReply) {
    game.Restart();
    server.Serve(game);
    Resources::Replace("SocialDataBase", CookData(R"(
      type: SocialDataBase
      items: [{id: lost, key: kl}, {id: elsewhere, key: ke}])"));
    server.Answer("GetAllLeaderboardsUser", kMark + R"({"status":true,"boards":[)" + serverBoards + "]}");
    server.Answer("SetLeaderboardValue", sendReply);
    SocialApiMain::GetLocalUserScore("lost");
    game.Run(0.2);
  };
  std::size_t heard = 0;
  const auto sent = [&] {  // Since the last look.
    std::vector<std::string> values;
    const std::vector<std::string> bodies = server.Heard("SetLeaderboardValue");
    // The exchange gives back the old count and stores the new one, so each look yields just what
    // was heard since the one before.
    for (const std::string& body : std::span(bodies).subspan(std::exchange(heard, bodies.size()))) {
      const Value data = ParseJson(ParseJson(body).At("data").AsString());
      values.push_back(fmt::format("{} {}", data.At("board").AsString(), data.At("newValue").AsNumber()));
    }
    return values;
  };
  game.AllowError("error code 9");
  launch("", "error code 9");
  // The second report takes the unsent kl along, which makes kl, kl, ke. The player's entry then
  // shows that the server holds 40'000, so the last call sends ke alone.
  SocialApiMain::ReportScore("lost", 40'000);
  SocialApiMain::ReportScore("elsewhere", 50'000);
  game.Run(0.2);
  server.Answer("GetLeaderboardUser", kMark + R"({"status":true,"value":40000})");
  SocialApiMain::GetLocalUserEntry("lost", nullptr);
  game.Run(0.2);
  SocialApiMain::SendUnsentScores();  // A finish that is no record.
  game.Run(0.2);
  EXPECT_THAT(sent(), ElementsAre("kl 40000", "kl 40000", "ke 50000", "ke 50000"));

  // The server's copy leaves kl out, so what was remembered from the entry in the launch before is
  // all that keeps 40'000 from being sent. For ke, 48'000 replaces the local 50'000.
  launch(R"({"board_key":"ke","data":{"status":true,"value":48000}})", "error code 9");
  EXPECT_EQ(SocialApiMain::GetLocalUserScore("elsewhere")->score, 48'000);
  EXPECT_THAT(sent(), testing::IsEmpty()) << "neither the board that the cache knew nor the one that the "
                                             "server's copy shows better is sent at launch";
  launch(R"({"board_key":"kl","data":{"status":true,"value":40000}},)"
         R"({"board_key":"ke","data":{"status":true,"value":48000}})",
         "ok");
  EXPECT_THAT(sent(), testing::IsEmpty()) << "nor the one that the server's copy gave";
}

TEST_F(Social, AFinishRightAfterTheLaunchWaitsForTheServersTimesBeforeSendingWhatIsUnsent) {
  // The server took 40 s on "first_steps", but its answer was lost; "other" never reached it.
  const auto launch = [&] {
    server.Serve(game);
    Resources::Replace("SocialDataBase", CookData(R"(
      type: SocialDataBase
      items: [{id: first_steps, key: kf}, {id: other, key: ko}])"));
  };
  launch();
  ReportWithAnswersLost({{"first_steps", 40'000}, {"other", 50'000}});
  // The server's list includes the submissions made before the restart, so they are skipped by
  // number.
  const std::size_t before = server.Heard("SetLeaderboardValue").size();
  const auto sentSinceLaunch = [&] {
    std::vector<std::string> values;
    const std::vector<std::string> bodies = server.Heard("SetLeaderboardValue");
    for (const std::string& body : std::span(bodies).subspan(before)) {
      const Value data = ParseJson(ParseJson(body).At("data").AsString());
      values.push_back(fmt::format("{} {}", data.At("board").AsString(), data.At("newValue").AsNumber()));
    }
    return values;
  };

  game.Restart();
  launch();
  server.Answer(
      "GetAllLeaderboardsUser",
      kMark + R"({"status":true,"boards":[{"board_key":"kf","data":{"status":true,"value":40000}}]})");
  server.Answer("SetLeaderboardValue", "ok");
  // Quick Play goes straight to a map, so a finish is the first to read a best time, and the server's times
  // are still on their way.
  for (const float seconds : {45.0f, 39.0f}) MapsManager::CalculateMapFinish("first_steps", seconds);
  // Against the stored 40 s, 45 s is no record and 39 s is one. Sending at the first finish would
  // repeat the 40'000 that the server already holds; after the wait kf goes once with 39'000, and
  // ko, which the copy does not list, goes too.
  game.Run(0.5);
  EXPECT_THAT(sentSinceLaunch(), ElementsAre("kf 39000", "ko 50000"));
}

TEST_F(Social, ANewBestTimeIsSentWhenTheServersTimesNeverCame) {
  game.AllowError("error code 7");
  server.Answer("GetAllLeaderboardsUser", "error code 7");
  server.Answer("SetLeaderboardValue", "ok");
  // No best time has been read before, so this finish itself starts the request that fails.
  MapsManager::CalculateMapFinish("a", 45.0f);
  game.Run(0.5);
  const std::vector<std::string> sent = server.Heard("SetLeaderboardValue");
  ASSERT_THAT(sent, SizeIs(1)) << "a lost copy of the server's times holds back no new record";
  EXPECT_EQ(ParseJson(ParseJson(sent[0]).At("data").AsString()).At("newValue").AsNumber(), 45'000);
}

TEST_F(Social, TheServersTimesAreAskedForAlsoWhenTheLeaderboardWindowWasOpenedFirst) {
  ReportWithAnswersLost({{"a", 40'000}, {"b", 50'000}});
  const std::size_t before = Sent().size();

  game.Restart();
  Serve();
  server.Answer("SetLeaderboardValue", "ok");
  server.Answer("GetLeaderboardUser", kMark + R"({"status":true,"value":40000})");
  std::vector<std::string> boards;
  for (const auto& [key, value] : {std::pair{"ka", 40'000}, {"kb", 50'000}, {"kc", 30'000}}) {
    boards.push_back(fmt::format(R"({{"board_key":"{}","data":{{"status":true,"value":{}}}}})", key, value));
  }
  server.Answer("GetAllLeaderboardsUser", kMark + R"({"status":true,"boards":[)" + Join(boards, ",") + "]}");
  // "Leaders" on the home screen shows the player's entry on the first board; Solo then reads the best times.
  SocialApiMain::GetLocalUserEntry("a", nullptr);
  // The entry of a single board must not pass for the copy of all boards, or the read below would
  // not ask for it.
  game.Run(0.2);
  SocialApiMain::GetLocalUserScore("a");
  game.Run(0.2);
  // One request belongs to the launch before the restart and one to this launch.
  EXPECT_THAT(server.Heard("GetAllLeaderboardsUser"), SizeIs(2));
  EXPECT_EQ(SocialApiMain::GetLocalUserScore("c")->score, 30'000) << "the server's better time is copied";
  EXPECT_THAT(Sent(), SizeIs(before)) << "nor is a time that it holds sent again";
}

TEST_F(Social, ARestartAfterALostConnectionWhileTheServersTimesAreOnTheirWayHoldsBackNoRecord) {
  game.AllowError("");
  server.Answer("GetAllLeaderboardsUser", kMark + R"({"status":true,"boards":[]})");
  SocialApiMain::GetLocalUserScore("a");
  // "Reconnect" drops the copy of the server's times with the requests that were waiting.
  ConnectionRestorer::Restore();
  game.Run(0.5);
  MapsManager::CalculateMapFinish("a", 45.0f);
  game.Run(0.5);
  EXPECT_THAT(Sent(), testing::IsEmpty()) << "the copy may still come";
  // The wait is bounded by the time-out of a request. It is read from the parameters, so the test
  // follows a change of that value.
  game.Run(hnet_Parameters::Storage().TimeOut + 1);
  EXPECT_THAT(Sent(), ElementsAre("ka 45000"))
      << "once the copy is overdue, with no later finish to wait for";
  // Once the wait has run out it does not begin again: a record on another board goes out within
  // half a second.
  MapsManager::CalculateMapFinish("b", 50.0f);
  game.Run(0.5);
  EXPECT_THAT(Sent(), testing::UnorderedElementsAre("ka 45000", "kb 50000"));
}

TEST_F(Social, ARecordWhoseSendFailsGoesAgainAtTheNextFinishAlsoWhenTheServersTimesWereLost) {
  game.AllowError("");  // "Reconnect" runs the launch again, whose steps fail on this server.
  // Each pass has its own boards, because a best time stored by the first would turn the second's
  // 45 s into no record.
  for (const auto& [copyCame, board, other] : {std::tuple{true, "c", "d"}, {false, "a", "b"}}) {
    SCOPED_TRACE(copyCame ? "the copy came" : "\"Reconnect\" dropped the copy");
    game.Restart();
    Serve();
    const std::size_t before = Sent().size();
    server.Answer("GetAllLeaderboardsUser", kMark + R"({"status":true,"boards":[]})");
    server.Answer("SetLeaderboardValue", "error code 9");
    SocialApiMain::GetLocalUserScore(board);
    if (!copyCame) ConnectionRestorer::Restore();
    game.Run(0.5);
    MapsManager::CalculateMapFinish(board, 45.0f);
    // Long enough for the wait to run out when the copy was dropped, so in both passes the record
    // has been sent and refused once by now.
    game.Run(hnet_Parameters::Storage().TimeOut + 1.5);
    MapsManager::CalculateMapFinish(board, 47.0f);  // No record.
    game.Run(0.5);
    server.Answer("SetLeaderboardValue", "ok");
    // The third sending of the record happens here, along with the 50'000 of the other board. The
    // two before were the first try and the one that the 47 s finish set off.
    MapsManager::CalculateMapFinish(other, 50.0f);
    game.Run(0.5);
    const std::string record = fmt::format("k{} 45000", board);
    const std::vector<std::string> sent = Sent();
    EXPECT_THAT(std::vector(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
                testing::UnorderedElementsAre(record, record, record, fmt::format("k{} 50000", other)));
  }
}

TEST_F(Social, PagesAreCachedForTheirLifetimeAndFailuresDoNotCallBack) {
  server.Answer("GetLeaderboardWeek", kMark + R"({"status":true,"users":[{"name":"Ann","value":61234}]})");
  server.Answer("GetLeaderboardDay", "error code 5");
  game.ExpectError("error code 5");
  int answers = 0;
  const auto ask = [&](LeaderboardTimeDeltaType period, double thenSeconds) {
    SocialApiMain::GetLeaderboardValues(
        "a", period, 2, [&](const auto& page) { answers += page.users.at(0).value == 61'234; });
    game.Run(thenSeconds);
  };
  // The requests fall at 0, 1 and 11 s. The second is answered from the cache and the third finds
  // the page too old, so three answers come from two requests.
  for (const double seconds : {1, 10, 1}) ask(LeaderboardTimeDeltaType::LastWeek, seconds);
  // A failed page does not call back, so the count stays at 3.
  ask(LeaderboardTimeDeltaType::Today, 1);
  EXPECT_EQ(answers, 3);
  EXPECT_THAT(
      server.Heard("GetLeaderboardWeek"),
      testing::AllOf(SizeIs(2), testing::Each(EndsWith(R"("data":"{\"board\":\"ka\",\"page\":2}"})"))));
}

}  // namespace
}  // namespace zv
