/*
 * Compares request bodies with the exact text expected on the wire, then runs the HTTP client
 * against scripted servers to test its queue, its failures and its choice of region, and ends with
 * the legacy text fetch. Servers are declared before the game that talks to them, so they outlive
 * it. Replies come in real time while the game's clock moves only when a test moves it, which is
 * why waiting goes through Eventually.
 */
#include <gmock/gmock.h>

#include "backend/http/http_worker.hpp"
#include "backend/http/legacy_text_fetch.hpp"
#include "backend/http/request_bodies.hpp"
#include "backend/social/server_module.hpp"
#include "backend/social/social_api.hpp"
#include "economy/items/inventory.hpp"
#include "engine/core/files.hpp"
#include "foundation/save/saving_storage.hpp"
#include "platform/realtime/realtime.hpp"
#include "support/scripted_server.hpp"
#include "support/wire_examples.hpp"

namespace zv {
namespace {

using enum RequestTypes;
using Regions = hnet_Parameters::ApiDataClass::Regions;
using testing::ElementsAre;

const TestSetup kImpatient{.patience = std::chrono::milliseconds(0)};

/// Steps frames in which no time passes, for as long as real replies need.
bool Eventually(TestGame& game, const std::function<bool()>& condition) {
  // Each try sleeps for at least a millisecond, so it gives up after 20 seconds or more. The
  // condition is asked once more at the end, so the last step counts too.
  for (int tries = 0; tries < 20'000 && !condition(); ++tries) {
    game.Step(1, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

TEST(RequestBodies, MatchTheWire) {
  TestGame game;
  // The file ends in a newline that must not reach the body, where the id is plain "dev".
  ASSERT_TRUE(WriteFile(game.DataDir() / "device-id", "dev\n"));
  SocialApiMain::EditLocalUserName("Ann \"A\"");
  SavingStorage::Save(SaveContainer{"LocalUserCountryNumCode", "3"});
  CustomizationMain::AddItem("vip_membership_2", 1, "other", SavePriority::NoSync);
  const std::string version = R"({"Version":")" + app().Config().version + '"';
  const std::string head = version + R"(,"socialType":"none","socialID":"","deviceID":"dev")";
  const Value record = Value::Map{{"page", 2}};
  // Payload maps travel as JSON inside a string, hence the escaped quotes, while a payload that is
  // already a text isn't encoded a second time. ReplaceChallenge sends its number bare, and
  // GetScriptables without a payload asks for "all".
  const std::tuple<std::vector<RequestTypes>, Value, std::string> cases[] = {
      {{GetSettings}, {}, version + "}"},
      {{GetUserInfo, GetAllLeaderboardsUser, SeasonsGet}, {}, head + "}"},
      {{SendUserInfo}, "{}", head + R"(,"Name":"Ann \"A\"","cCode":3,"isVip":1,"data":"{}"})"},
      {{Session, GetLeaderboard, GetLeaderboardDay, GetLeaderboardWeek, GetLeaderboardMonth,
        GetLeaderboardUser, SetLeaderboardValue, SeasonsSet},
       record,
       head + R"(,"data":"{\"page\":2}"})"},
      {{GetScriptables}, {}, head + R"(,"data_key":"all"})"},
      {{GetScriptables}, record, head + R"(,"data_key":"{\"page\":2}"})"},
      {{SendPushToken}, {}, head + R"(,"PushToken":"0"})"},
      {{ReplaceChallenge}, 7, head + R"(,"chalenge":7})"},
  };
  for (const auto& [types, payload, expected] : cases) {
    for (const RequestTypes type : types)
      EXPECT_EQ(BuildRequestBody(type, payload), expected) << EnumName(type);
  }

  // An account changes both social fields; the device id stays as it was.
  state<ServerModule>().Account = {"g1", "Games name"};
  EXPECT_EQ(BuildRequestBody(GetUserInfo, {}),
            version + R"(,"socialType":"gplayid","socialID":"g1","deviceID":"dev"})");
  // The id "editor_id" counts as having no account, so the body is the same as before signing in.
  state<ServerModule>().Account->id = "editor_id";
  EXPECT_EQ(BuildRequestBody(GetUserInfo, {}), head + "}");
}

TEST(RequestBodies, AreTheOnesThatTheServerAnswers) {
  TestGame game;
  // The version is part of every body, so a mismatch stops the test here instead of failing each
  // example.
  ASSERT_EQ(app().Config().version, WireIdentity::kVersion);
  ASSERT_TRUE(WriteFile(game.DataDir() / "device-id", WireIdentity::kDevice));
  SocialApiMain::EditLocalUserName(WireIdentity::kName);
  SavingStorage::Save(SaveContainer{"LocalUserCountryNumCode", std::to_string(WireIdentity::kCountry)});
  CustomizationMain::AddItem("vip_membership", 1, "other", SavePriority::NoSync);
  for (const WireExample& example : FirstSessionOnTheWire()) {
    // Examples without a body leave nothing to compare.
    if (example.body.empty()) continue;
    const auto type = ParseEnum<RequestTypes>(example.type);
    ASSERT_TRUE(type) << example.type;
    EXPECT_EQ(BuildRequestBody(*type, example.payload), example.body) << example.type;
  }
}

TEST(HttpClient, OrdinaryRequestsTakeTurnsAndForcedOnesDoNot) {
  ScriptedServer server;
  server.SetSilent(true);
  TestGame game(kImpatient);
  server.Serve(game);
  int answered = 0;
  // Only the exact expected reply is counted, so a failed request can't help to reach 3.
  const auto count = [&](const ReplyText& reply) { answered += reply == kMark + "ok"; };
  hnet_Main::Send(GetUserInfo, count);
  hnet_Main::Send(SeasonsGet, count);
  hnet_Main::Send(GetTime, count, {}, true);
  // While the server holds its answers back, one ordinary request and the forced one get through
  // to it. SeasonsGet is the one left in the queue.
  ASSERT_TRUE(Eventually(
      game, [&] { return server.Heard("GetTime").size() + server.Heard("GetUserInfo").size() == 2; }));
  EXPECT_EQ(hnet_Main::WorkerObject()->Queue.size(), 1);
  server.SetSilent(false);
  EXPECT_TRUE(Eventually(game, [&] { return answered == 3; }));
}

TEST(HttpClient, NoFailureBlocksTheQueue) {
  ScriptedServer server;
  server.Answer("GetUserInfo", "Bad gateway", 502);
  server.Answer("SeasonsGet", "error code 3");
  TestGame game;
  server.Serve(game);
  // With its row gone, Session can't be sent at all, which is a different failure from a bad
  // answer.
  std::erase_if(hnet_Main::ParametersAsset().RequestsList,
                [](const auto& row) { return row.RequestType == Session; });
  std::vector<ReplyText> replies;
  for (const RequestTypes type : {Session, ReplaceChallenge, GetUserInfo, SeasonsGet}) {
    hnet_Main::Send(type, [&](const ReplyText& reply) { replies.push_back(reply); });
  }
  game.Run(0.5);
  // Four requests bring three replies. SeasonsGet still hands over the error text that the server
  // sent, none of the others delivers a text, and the last request being answered shows that the
  // queue moved on.
  EXPECT_THAT(replies, ElementsAre(std::nullopt, std::nullopt, "error code 3"));
  game.ExpectError("Can't Find Request Info For Type Session");
  game.ExpectError("Request Type ReplaceChallenge Error");
  game.ExpectError("Request Type GetUserInfo Error: HTTP 502");
  game.ExpectError("[PostRequester] Request Error Type SeasonsGet: error code 3");
}

TEST(HttpClient, TheNearestRegionWins) {
  struct Case {
    std::array<Regions, 3> regions;
    std::array<int, 3> milliseconds;
    std::size_t winner;
  };
  // The first two cases are ties at 40 ms. EU beats JP from the earlier row, but US beats EU from
  // the later one, so the order of the rows doesn't settle a tie. In the third, AU is simply the
  // fastest.
  const Case cases[] = {
      {{Regions::US, Regions::EU, Regions::JP}, {80, 40, 40}, 1},
      {{Regions::EU, Regions::JP, Regions::US}, {40, 80, 40}, 2},
      {{Regions::EU, Regions::JP, Regions::AU}, {80, 120, 40}, 2},
  };
  for (const auto& [regions, milliseconds, winner] : cases) {
    std::array<ScriptedServer, 3> servers;
    TestGame game(kImpatient);
    for (std::size_t i = 0; i < servers.size(); ++i) {
      servers[i].SetSilent(true);
      hnet_Main::ParametersAsset().ApiData.push_back(
          {regions[i], servers[i].Url(), "app", EnumName(regions[i])});
    }
    hnet_Main::Send(GetUserInfo, nullptr);
    game.Step(5, 0);
    EXPECT_EQ(hnet_Main::WorkerObject()->Queue.size(), 1) << "It waits for a region";
    // The device clock moves 40 ms a round, and only the servers due at that moment may answer.
    // Eventually steps with no time passing, so the logged ping is exactly 40, 80 or 120, however
    // long the real reply takes.
    for (const int now : {40, 80, 120}) {
      game.DeviceClock().Advance(0.04);
      for (std::size_t i = 0; i < servers.size(); ++i) {
        if (milliseconds[i] != now) continue;
        servers[i].SetSilent(false);
        const std::string line = fmt::format("Ping Check For Region {}: {}", EnumName(regions[i]), now);
        ASSERT_TRUE(Eventually(game, [&] { return game.TimesLogged(line) == 1; })) << line;
      }
    }
    EXPECT_EQ(hnet_Main::SelectedRegion().Region, regions[winner]);
    // The last field of the chosen row, here the region's name, becomes the realtime server's
    // address.
    EXPECT_EQ(Realtime::Settings().serverAddress, EnumName(regions[winner]));
  }
}

TEST(LegacyTextFetch, FetchesAndReadsBlocks) {
  ScriptedServer server;
  // The text opens with a block that is never closed, which must not hide the blocks after it.
  // "twice" repeats a key on purpose.
  server.Answer("script", "x{broken{Array:maps:a,b,c} {Dictionary:prices:x=1,y=2}{Dictionary:twice:x=1,x=2}");
  server.Answer("empty", "");
  TestGame game;
  const Tracked owner;
  std::string text, error;
  // Both fetches write to the same two variables. The empty body counts as an error, so it leaves
  // the text of the first fetch alone.
  for (const char* path : {"/server/script", "/server/empty"}) {
    StartRoutine(&owner,
                 PHP_API::PHPConnect(
                     server.Url() + path, [&](auto body) { text = body; }, [&](auto why) { error = why; }));
  }
  game.Step(3);
  EXPECT_EQ(error, "ServerError");
  // The key "map" finds the block named "maps", so the name needn't match in full.
  EXPECT_THAT(PHP_API::GetListFromPHP<std::string>(text, "map"), ElementsAre("a", "b", "c"));
  // A dictionary block asked for as a list gives an empty list and doesn't throw.
  EXPECT_THAT(PHP_API::GetListFromPHP<int>(text, "prices"), ElementsAre());
  const auto prices = [&](const char* key) {
    return PHP_API::GetDictionaryFromPHP<std::string, int>(text, key);
  };
  EXPECT_THAT(prices("prices"), ElementsAre(testing::Pair("x", 1), testing::Pair("y", 2)));
  EXPECT_THROW(prices("twice"), DataError);
}

}  // namespace
}  // namespace zv
