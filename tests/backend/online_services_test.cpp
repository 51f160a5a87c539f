/*
 * Runs the online services against a scripted server and checks both what the game makes of the
 * replies and what it sends. A test scripts a reply, starts a service by spawning its object or
 * calling it, runs frames so that the answer can arrive, and then reads the game's state or the
 * requests the server heard. The schedule tests that need no server use a stepped clock instead.
 * Saves tie several tests together: an upload waits until the server's own copy has been looked
 * at.
 */
#include <gmock/gmock.h>

#include "backend/clock/schedules.hpp"
#include "backend/clock/server_clock.hpp"
#include "backend/remote_settings/remote_settings.hpp"
#include "backend/reporting/push_messages.hpp"
#include "backend/social/leaderboards.hpp"
#include "backend/social/server_module.hpp"
#include "backend/sync/asset_overrides.hpp"
#include "backend/sync/save_sync.hpp"
#include "engine/core/files.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/events/state_flags.hpp"
#include "progression/season_pass/season.hpp"
#include "progression/season_pass/season_exchange.hpp"
#include "support/scripted_server.hpp"
#include "support/spawn.hpp"
#include "support/wire_examples.hpp"

namespace zv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class OnlineServices : public testing::Test {
 protected:
  OnlineServices() { server.Serve(game); }

  // The server has to be attached again after a restart. Its list of heard requests runs on, so
  // tests that restart count from an earlier size or expect the requests of the earlier launches
  // too.
  void Restart() {
    game.Restart();
    server.Serve(game);
  }
  void AnswerSettings(const std::string& members) {
    server.Answer("GetSettings", kMark + R"({"GlobalArray":{)" + members + "}}");
  }
  void LoadSettings(const std::string& members) {
    AnswerSettings(members);
    rms_Main::Init(true);
    game.Step(3);
  }
  // Gives nullopt when the callback has not run within six steps, which differs from a reported
  // false. SyncSaves is spawned only if there is none, so several fetches in one launch share one
  // instance.
  std::optional<bool> FetchSave(const std::string& reply) {
    server.Answer("GetUserInfo", reply);
    if (!SyncSaves::Instance()) Spawn("SyncSaves: {}");
    std::optional<bool> result;
    SyncSaves::Activate([&](bool reached) { result = reached; });
    game.Step(6);
    return result;
  }
  /// The "data" of each request of that type.
  std::vector<std::string> Sent(const std::string& type, const std::string& member = "data") {
    std::vector<std::string> texts;
    for (const std::string& body : server.Heard(type)) texts.push_back(ParseJson(body).At(member).AsString());
    return texts;
  }
  static std::string Info(const char* id) {
    return SavingStorage::TryGetValue(id).value_or(SaveContainer{}).info;
  }

  // Declared before the game, so it is destroyed after it and outlives the game that it serves.
  ScriptedServer server;
  TestGame game;
};

TEST_F(OnlineServices, EveryHandlerReadsTheServersOwnReplies) {
  std::map<std::string, std::string> replies;
  for (const WireExample& example : FirstSessionOnTheWire()) {
    replies[example.type] = (example.body.empty() ? "" : kMark) + example.reply;
    server.Answer(example.type, replies[example.type]);
  }
  Spawn("ServerTimePinger: {}")->Get<ServerTimePinger>()->GetTime();
  rms_Main::Init(true);
  EXPECT_EQ(FetchSave(replies["GetUserInfo"]), true);
  const Tracked listener;
  bool uploaded = false;
  ges_Main::AddListener("UserInfoSended", &listener, [&](const Args&, const auto&) { uploaded = true; });
  // Comes after the fetch that succeeded, because saves are not uploaded before that, and after
  // the listener is in place to notice the upload.
  SavingStorage::Save(SaveContainer{"a", "1"});

  std::vector<std::string> read;
  const auto note = [&](const auto& value) { read.push_back(fmt::format("{}", value)); };
  lb_Main::GetBoard("m1", RequestTypes::GetLeaderboardWeek, 1,
                    [&](const Responser::lb_GetBoardClass& page) { note(page.users.at(0).name); });
  lb_Main::GetUserScore("m1", [&](const lb_LeaderboardUser& entry) { note(entry.value); });
  lb_Main::GetAllBoardsValue([&](const lb_Main::BoardValues& boards) { note(boards.at(0).board_key); });
  lb_Main::SendScore("other", 1000, [&](bool sent) { note(sent); });
  SPM_NetworkManager::LoadProgressInfo([&](const SPM_ProgressInfo& progress) { note(progress.ac.size()); },
                                       nullptr);
  SPM_NetworkManager::ReplaceChalenge(
      2, [&](const SPM_ProgressInfo& progress) { note(progress.ac.at(1).id); }, nullptr);
  // No frames run between the six requests, so they are all under way together. The expected list
  // checks the order of the answers as well as their contents.
  game.Step(20);
  EXPECT_THAT(read, ElementsAre("Ann \"A\"", "61234", "m1", "true", "4", "5"));
  EXPECT_TRUE(uploaded);
  EXPECT_EQ(ServerTimePinger::GetDateTime().ToIso().substr(0, 10), "2026-03-01");
  EXPECT_EQ(rms_Main::GetInt("mp_Version"), 7);
  EXPECT_THAT(DBExtensions::ParseData(replies["GetScriptables"], "SPM_Storage"),
              testing::StartsWith(R"({"seasonStartDate":{"data":"3/1/2026 12:00:00 AM"})"));
}

TEST_F(OnlineServices, TheServersSettingsReplaceTheDefaultsAlsoAfterARestartOfTheLaunch) {
  EXPECT_EQ(rms_Main::GetInt("mp_Version"), 1);
  // The second pass calls Init again within the same game, without a restart, and the server's 7
  // must still win over the default 1.
  for (int launch = 0; launch < 2; ++launch) {
    LoadSettings(
        R"("mp_Version":"7","settings_TargetFrameRate":"30","logging_CustomDebugger":"FALSE","a":"yes","b":"2.5")");
    EXPECT_EQ(rms_Main::GetInt("mp_Version"), 7);
  }
  EXPECT_EQ(app().targetFrameRate, 30);
  // "yes" is not taken as true, though the text itself stays readable as a string.
  EXPECT_FALSE(rms_Main::GetBool("a"));
  EXPECT_EQ(rms_Main::GetString("a"), "yes");
  EXPECT_EQ(rms_Main::GetFloat("b"), 2.5f);
  EXPECT_EQ(rms_Main::GetInt("b"), 0) << "It has been read as a float";
  EXPECT_EQ(rms_Main::GetInt("ads_DeathsForAd"), 0);
  game.ExpectError("[GetInt] Key ads_DeathsForAd doesn't exist.");
}

TEST_F(OnlineServices, SettingsAreAskedForSoonAfterNewsAndThenByTheirPeriod) {
  Spawn("rms_Behavior: {}");
  LoadSettings(R"("logging_CustomDebugger":"false","settings_ReRequestSettingsTimer":"20")");
  // The seconds add up. The request of the load is the first; nothing more has gone out at 4.5 s,
  // a second one has by 5.5 s, and with the period of 20 s the third comes between 24.5 and 25.5
  // s.
  for (const auto& [seconds, requests] : {std::pair{4.5, 1}, {1, 2}, {19, 2}, {1, 3}}) {
    game.Run(seconds);
    EXPECT_THAT(server.Heard("GetSettings"), SizeIs(requests));
  }
  // Five calls before the next frame make one request, 3 + 1 = 4. Its reply sets the period to 0,
  // after which a whole minute brings no more.
  for (int i = 0; i < 5; ++i) rms_Main::RequestData();
  AnswerSettings(R"("logging_CustomDebugger":"false","settings_ReRequestSettingsTimer":"0")");
  game.Run(60);
  EXPECT_THAT(server.Heard("GetSettings"), SizeIs(4));
}

TEST(RemoteSettings, CanComeFromThePlatform) {
  TestGame game;
  // The parameters asset selects where settings come from, so it is replaced before Init. In this
  // file the value is a plain number, where the server sends it as a quoted text.
  Resources::Replace("RemoteSettings/ParametersAsset",
                     CookData("{type: rms_Parameters, Storage: EngineStorage}"));
  ASSERT_TRUE(WriteFile(game.DataDir() / "remote-config.json", R"({"mp_Version": 4})"));
  rms_Main::Init(false);
  ASSERT_TRUE(game.RunUntil(rms_Main::Loaded));
  EXPECT_EQ(rms_Main::GetInt("mp_Version"), 4);
}

TEST_F(OnlineServices, TheClockTriesTwiceThenCountsOnWithoutDriftAndThroughPauses) {
  auto* clock = Spawn("ServerTimePinger: {}")->Get<ServerTimePinger>();
  std::vector<bool> results;
  clock->onTimeRequestFinish.Connect(clock, [&](bool reached) { results.push_back(reached); });
  // No time is scripted yet, so the first try fails and the device's clock stands in. The second
  // try follows by itself; the list of results then holds a single true, so the first failure was
  // not reported.
  game.ExpectError("The reply is no date");
  clock->GetTime();
  game.Run(0.5);
  EXPECT_EQ(ServerTimePinger::GetDateTime(), game.DeviceClock().UtcNow());
  server.Answer("GetTime", "5/1/2024 12:00:00 PM");
  ASSERT_TRUE(game.RunUntil([&] { return !results.empty(); }, 0.7));
  EXPECT_THAT(results, ElementsAre(true));

  Scenes::NotifyPause(true);
  // Thirty days pass without a frame. From 5/1 12:00:00 that gives 5/31 12:00:00, and the 90.1 s
  // of frames afterwards give 12:01:30.
  game.DeviceClock().Advance(30 * 86'400);
  Scenes::NotifyPause(false);
  game.Run(90.1);
  EXPECT_EQ(ServerTimePinger::GetDateTime().ToString(), "5/31/2024 12:01:30 PM");
  SavingStorage::Save(SaveContainer{"a", "1"});
  // What is kept over the restart is the server time at the moment of the save, not that of the
  // server's reply 30 days earlier.
  Restart();
  EXPECT_EQ(ServerTimePinger::LastUpdate()->dateTime.ToString(), "5/31/2024 12:01:30 PM");
}

TEST_F(OnlineServices, AMinuteOfPauseMovesTheClockByAMinuteWhetherOrNotFramesRanThrough) {
  auto* clock = Spawn("ServerTimePinger: {}")->Get<ServerTimePinger>();
  server.Answer("GetTime", "5/1/2024 12:00:00 PM");
  clock->GetTime();
  game.Step(3);
  ASSERT_EQ(ServerTimePinger::GetDateTime().ToIso().substr(0, 10), "2024-05-01");
  game.AllowError("<App> LastUpdateTime = ");
  // A desktop window that is minimised goes on running frames; a phone's stops them. A player may set the
  // device's date on meanwhile, or back.
  const struct {
    bool framesRun;
    double dateMoved;
  } cases[] = {{true, 0}, {false, 0}, {false, 3 * 86'400}, {true, 5 * 86'400}, {false, -86'400}};
  // The cases run on in one game, so the moved dates add up: the device is 3, then 8, then 7 days
  // ahead. The server's clock must still gain 60 s of pause and 1 s of frames each time.
  for (const auto [framesRun, dateMoved] : cases) {
    const DateTime serverBefore = ServerTimePinger::GetDateTime();
    Scenes::NotifyPause(true);
    framesRun ? game.Run(60) : game.DeviceClock().Advance(60);
    game.DeviceClock().MoveDate(dateMoved);
    Scenes::NotifyPause(false);
    game.Run(1);
    EXPECT_NEAR(ToSeconds(ServerTimePinger::GetDateTime() - serverBefore), 61, 0.01) << dateMoved;
    SavingStorage::Save(SaveContainer{"a", std::to_string(dateMoved)});
    // A save is stamped with the server's time and not the device's date. No frame runs in
    // between, so the two are exactly equal.
    EXPECT_EQ(SavingStorage::Data().lastChange, ServerTimePinger::GetDateTime()) << dateMoved;
  }
}

TEST(ServerClock, FormatsTimes) {
  // 93'784 s is 86'400 + 2 * 3600 + 3 * 60 + 4. Spans and FormatTime cut fractions off, so 59.9 s
  // shows 59. A plain number is rounded to two decimals that become the digits after the colon:
  // 5.07 gives 05:07, and 5.999 becomes 6.00, hence 06:00.
  const std::pair<std::string, std::string> cases[] = {
      {ServerTimePinger::GenerateDisplayTime(FromSeconds(93'784)), "1 days 02:03:04"},
      {ServerTimePinger::GenerateDisplayTime(FromSeconds(59.9)), "00:00:59"},
      {ServerTimePinger::GenerateDisplayTime(5.07), "05:07"},
      {ServerTimePinger::GenerateDisplayTime(5.999), "06:00"},
      {ServerTimePinger::FormatTime(75.5f, true), "01:15:500"},
      {ServerTimePinger::FormatTime(75.5f, false), "01:15"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(Schedules, FireOnTimeAndRememberIt) {
  const auto clock = std::make_shared<SteppedClock>(*DateTime::Parse("2024-01-29T09:00:00Z"));  // A Monday.
  TestGame game({.clock = clock});
  // A new timer is built for each check, so what Check keeps under the id is all that links one
  // call to the next.
  const auto hourly = [] { return RefreshTimer{3600}.Check("hourly"); };
  const auto mondays = [] {
    return RefreshDateTime{{Month::All}, {DayOfWeek::Monday}, 36'000}.Check("mondays");
  };
  // The timer fires at its first check, but the schedule only picks its next moment. Checked on
  // Monday at 09:00, it does not fire at 10:00 that day (36'000 s) but a week later, on the second
  // and not one before. The hourly timer is silent there because it fired a second earlier.
  for (const auto& [seconds, hourlyFires, mondaysFires] : {std::tuple{0, true, false},
                                                           {3599, false, false},
                                                           {1, true, false},
                                                           {7 * 86'400 - 1, true, false},
                                                           {1, false, true},
                                                           {1, false, false}}) {
    clock->Advance(seconds);
    EXPECT_EQ(hourly(), hourlyFires) << clock->UtcNow().ToIso();
    EXPECT_EQ(mondays(), mondaysFires) << clock->UtcNow().ToIso();
  }
  const RefreshDateTime march{{Month::March}, {DayOfWeek::Monday}};
  // Month steps lead from 31 January to 28 February and 28 March 2023, a Tuesday; the first Monday
  // from there is 3 April.
  EXPECT_EQ(march.NextAfter(*DateTime::Parse("1/31/2023"))->ToString(), "4/3/2023 12:00:00 AM");
  EXPECT_FALSE(RefreshDateTime{}.Check("empty"));
}

TEST(Schedules, KeepAFiringThatAnEarlierDayHasSetThoughTodayWouldSetASoonerOne) {
  // The month step carries 31 January to 28 March, and 1 February to 1 March.
  const auto clock = std::make_shared<SteppedClock>(*DateTime::Parse("2023-01-31T12:00:00Z"));
  TestGame game({.clock = clock});
  const auto march = [] { return RefreshDateTime{{Month::March}, {DayOfWeek::Monday}}; };
  march().Check("march");
  clock->Advance(86'400);
  // The new object has to take up the moment stored under the id. Worked out afresh from 1
  // February, it would be Monday 6 March.
  RefreshDateTime fromSave = march();
  EXPECT_FALSE(fromSave.Check("march"));
  EXPECT_EQ(fromSave.nextCheck->ToString(), "4/3/2023 12:00:00 AM");
}

TEST_F(OnlineServices, SchedulesCheckedOnADeviceDateSetAheadFireAgainOnTheServersDate) {
  constexpr double kYear = 365 * 86'400;
  const DateTime trueDate = game.DeviceClock().UtcNow();
  const auto hourly = [] { return RefreshTimer{3600}; };
  const auto nightly = [] {
    return RefreshDateTime{{Month::All},
                           {DayOfWeek::Sunday, DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday,
                            DayOfWeek::Thursday, DayOfWeek::Friday, DayOfWeek::Saturday},
                           14'400};
  };
  // Offline, with no server time, on a device date a year ahead: the schedules remember that year.
  game.DeviceClock().MoveDate(kYear);
  // These two objects keep their moments in memory across the change of date, while the
  // "from_save" ones are built anew and read them back. Both ways have to recover.
  std::pair kept{hourly(), nightly()};
  ASSERT_TRUE(kept.first.Check("in_memory"));
  kept.second.Check("in_memory");
  ASSERT_TRUE(hourly().Check("from_save"));
  nightly().Check("from_save");
  // Without a remembered moment in the wrong year the rest of the test would prove nothing.
  ASSERT_GT(*kept.second.nextCheck, trueDate + FromSeconds(kYear));

  game.DeviceClock().MoveDate(-kYear);
  server.Answer("GetTime", trueDate.ToString());
  Spawn("ServerTimePinger: {}")->Get<ServerTimePinger>()->GetTime();
  game.Step(3);
  ASSERT_TRUE(ServerTimePinger::TimeKnown());
  // A moment later than server time counts as none: the top-up comes now, and the ads' count is reset at the
  // next four o'clock of the true date.
  for (const bool inMemory : {true, false}) {
    SCOPED_TRACE(inMemory ? "in memory" : "from the save");
    const char* id = inMemory ? "in_memory" : "from_save";
    RefreshTimer timer = inMemory ? kept.first : hourly();
    RefreshDateTime schedule = inMemory ? kept.second : nightly();
    EXPECT_TRUE(timer.Check(id));
    EXPECT_FALSE(hourly().Check(id)) << "and then once an hour";
    EXPECT_FALSE(schedule.Check(id));
    EXPECT_LE(*schedule.nextCheck, trueDate + FromSeconds(86'400 + 14'400));
  }
  // The longest wait is from midnight to four o'clock on the next day, 24 + 4 = 28 hours, so by
  // now both have come due at whatever time the test began.
  game.DeviceClock().Advance(86'400 + 14'400);
  EXPECT_TRUE(nightly().Check("from_save"));
  EXPECT_TRUE(nightly().Check("in_memory"));
}

TEST(Schedules, OfflineADeviceDateMovedToAndFroFiresNothingMore) {
  const auto clock = std::make_shared<SteppedClock>(*DateTime::Parse("2024-01-29T12:00:00Z"));
  TestGame game({.clock = clock});
  // Only the first move ahead shows the span as passed; moving back and ahead again shows nothing new.
  for (const auto& [span, schedule] :
       {std::pair<double, std::function<bool(const char*)>>{
            3600, [](const char* id) { return RefreshTimer{3600}.Check(id); }},
        {86'400, [](const char* id) {
           // A day on from Monday noon is Tuesday noon, past the 04:00 set here, so the first move
           // makes it due.
           return RefreshDateTime{{Month::All}, {DayOfWeek::Tuesday}, 14'400}.Check(id);
         }}}) {
    SCOPED_TRACE(span);
    const std::string id = fmt::format("moved_{}", span);
    // The timer fires at this first check, which is left out of the count.
    schedule(id.c_str());
    int fired = 0;
    for (int move = 0; move < 10; ++move) {
      clock->MoveDate(move % 2 == 0 ? span : -span);
      fired += schedule(id.c_str());
    }
    EXPECT_EQ(fired, 1);
  }
}

TEST_F(OnlineServices, TheNewerRecordWinsAndAnUnreadableOneStopsUploads) {
  const auto copy = [](const char* year) {
    return kMark + R"({"lastChange":")" + year +
           R"(-01-01T00:00:00","saves":[{"id":"a","info":"server","filters":[]}]})";
  };
  SavingStorage::Save(SaveContainer{"a", "local"});
  game.AllowError("Json");
  // An object without a record, a text cut short, an empty reply and one that lacks its first
  // three bytes. After each of them a changed save must stay on the device.
  for (const std::string& reply :
       {kMark + "{}", copy("2999").substr(0, 50), std::string(), copy("2999").substr(3)}) {
    EXPECT_EQ(FetchSave(reply), false) << reply;
    SavingStorage::Save(SaveContainer{"b", "changed"});
    game.Step(4);
  }
  EXPECT_THAT(Sent("SendUserInfo"), SizeIs(0));

  // The local save is newer than 2001, so it is kept and uploaded. Against 2999 it is older, so
  // the server's text replaces it and nothing goes up.
  EXPECT_EQ(FetchSave(copy("2001")), true);
  EXPECT_THAT(Sent("SendUserInfo"), ElementsAre(HasSubstr(R"("info":"local")")));
  EXPECT_EQ(FetchSave(copy("2999")), true);
  EXPECT_EQ(Info("a"), "server");
  EXPECT_THAT(Sent("SendUserInfo"), SizeIs(1));
  EXPECT_FALSE(StatesBasedActionManager::IsNewUser());
}

TEST_F(OnlineServices, UploadsAreBatchedAndAlwaysHoldTheNewestRecord) {
  SavingStorage::Save(SaveContainer{"LocalUserCountryNumCode", "0"});
  game.AllowError("Request Error Type GetUserInfo");
  FetchSave("error code 1");
  EXPECT_TRUE(StatesBasedActionManager::IsNewUser());
  // The three saves spread over 4.5 s, yet one upload is heard by then. "three" goes up during the
  // extra second below, and "one" and "two" are not sent separately after it.
  for (const char* info : {"one", "two", "three"}) {
    SavingStorage::Save(SaveContainer{"a", info}, SavePriority::NotImportant);
    game.Run(1.5);
  }
  EXPECT_THAT(Sent("SendUserInfo"), SizeIs(1));
  game.Run(1);
  // The important save brings the upload forward to the next frames. The record is read when it is
  // sent, so it already holds "newest", and the ten quiet seconds show that nothing is left over
  // for that later save.
  SavingStorage::Save(SaveContainer{"a", "important"});
  SavingStorage::Save(SaveContainer{"a", "newest"}, SavePriority::NotImportant);
  game.Step(4);
  EXPECT_THAT(Sent("SendUserInfo"), ElementsAre(testing::_, HasSubstr("three"), HasSubstr("newest")));
  game.Run(10);
  EXPECT_THAT(Sent("SendUserInfo"), SizeIs(3));
}

TEST_F(OnlineServices, AfterASignInNothingGoesUpUntilTheAccountsOwnCopyIsSeen) {
  struct Case {
    std::string reply;
    int status;
    std::size_t uploads;
  };
  const std::string accountsCopy =
      kMark + R"({"lastChange":"2001-01-01T00:00:00","saves":[{"id":"a","info":"account's","filters":[]}]})";
  game.AllowError("GetUserInfo");
  game.AllowError("No message canvas");  // The offer to restore is not what this is about.
  for (const auto& [reply, status, uploads] :
       {Case{accountsCopy, 200, 0}, {"error code 1", 200, 1}, {"", 502, 0}}) {
    Restart();
    // Opens uploads for the guest first, so that a silence afterwards is due to the sign-in.
    FetchSave("error code 1");
    const std::size_t before = Sent("SendUserInfo").size();
    state<ServerModule>().Account = {"g1", "Games name"};
    server.Answer("GetUserInfo", reply, status);
    // Asks for the account's copy. An old copy from 2001 holds the save back although the save is
    // newer, and so does a failed request with status 502. After "error code 1", the reply that
    // marks a new user in the test above, the save goes up.
    SyncSaves::CheckAndResolveSaveConflicts(nullptr);
    SavingStorage::Save(SaveContainer{"a", "while signing in"});
    game.Run(7);
    const auto sent = Sent("SendUserInfo");
    ASSERT_EQ(sent.size(), before + uploads) << reply;
    if (uploads > 0) {
      EXPECT_THAT(sent.back(), HasSubstr("while signing in"));
    }
  }
}

TEST_F(OnlineServices, OverridesAreCachedAndOnlyReplacedByTextsThatRead) {
  const auto launch = [&](bool connected, const std::string& json) {
    Restart();
    // A line holds a storage's name, a version and its text, parted by "~". The lines around the
    // wanted one check that it is found by name.
    server.Answer("GetScriptables", kMark + "Other:~{}\nSPM_Storage:v2~" + json + "~more\n");
    Spawn("ServerStorageLoader: {storagesToLoad: [Game.SPM_Storage, Unknown]}")
        ->Get<ServerStorageLoader>()
        ->StartLoading(connected);
    game.Step(3);
    return SPM_Storage::Rewards(1)->ammount;
  };
  game.AllowError("Json");
  EXPECT_EQ(launch(true, R"({"rewards":[{"id":1,"itemId":"soft","ammount":777}]})"), 777);
  // The text breaks off, so the 777 kept from the first launch stays. The third launch has no
  // connection and reads the same cache.
  EXPECT_EQ(launch(true, R"({"rewards":[{"id":1,"ite)"), 777);
  EXPECT_EQ(launch(false, ""), 777);
  EXPECT_EQ(Sent("GetScriptables", "data_key").front(),
            R"({"targetIds":["SPM_Storage","Unknown"],"lastDataUpdate":"0001-01-01 00:00:00"})");
}

TEST_F(OnlineServices, HeartbeatsFollowTheirSetting) {
  // With 60, one beat comes at the start and one after a minute, which makes 2 in 61 s. A period
  // of 0 sends none, while -5 still gives 3.
  for (const auto& [period, beats] : {std::pair{"0", 0}, {"60", 2}, {"-5", 3}}) {
    LoadSettings(fmt::format(R"("logging_CustomDebugger":"false","metrics_SessionKeepLength":"{}")", period));
    const auto before = server.Heard("Session").size();
    Object* host = Spawn("sm_Behavior: {ConnectedBehaviors: [sm_SessionKeeper]}");
    game.Run(61);
    // The keeper has to be gone before the next case counts. The next host then begins with a new
    // session, as the expected list shows.
    host->Destroy();
    game.Step();
    EXPECT_THAT(server.Heard("Session"), SizeIs(before + beats)) << period;
  }
  const std::string first = R"({"newSession":true})", later = R"({"newSession":false})";
  EXPECT_THAT(Sent("Session"), ElementsAre(first, later, first, later, later));
}

TEST_F(OnlineServices, ThePushTokenIsSentOnceAndNeverLogged) {
  const auto raise = [&](const char* key, const Args& args = {}) {
    ges_Main::Call(key, args);
    game.Step(4);
  };
  Spawn("cm_Initializator: {}");
  raise("UserInfoSended");
  const std::string token = cm_Main::UserToken();
  Restart();
  ASSERT_TRUE(WriteFile(game.DataDir() / "push-inbox/1.json",
                        R"({"to":")" + token + R"(","notification":{"body":"Hi"}})"));
  Spawn("cm_Initializator: {}");
  // The token was already sent before the restart, so the same event sends nothing now, as the
  // list below shows.
  raise("UserInfoSended");
  EXPECT_EQ(game.TimesLogged("msg.Body Hi"), 1);
  // Switching messages off sends "0" in place of the token and drops the stored one; switching
  // them on again therefore makes and sends a different token.
  raise("PushNotificationsEnabled", {false});
  EXPECT_FALSE(StoredSettings::HasKey("PushToken"));
  raise("PushNotificationsEnabled", {true});
  EXPECT_THAT(Sent("SendPushToken", "PushToken"), ElementsAre(token, "0", cm_Main::UserToken()));
  EXPECT_NE(cm_Main::UserToken(), token);
  EXPECT_EQ(game.TimesLogged(token), 0);
}

}  // namespace
}  // namespace zv
