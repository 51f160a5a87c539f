/*
 * Starts real servers inside the test and checks their replies over HTTP: records, leaderboards,
 * settings, overrides, seasons, bundles and uploads. The fixture gives each test its own data
 * folder, the packaged content and a clock that the test moves forward, and its helpers build the
 * requests. Refused API calls are known by a text that begins with "error code", so the checks
 * compare replies rather than a status. What has to last is tested by a restart on the same
 * folder.
 */
#include <gmock/gmock.h>

#include "engine/core/files.hpp"
#include "engine/web/web_request.hpp"
#include "server/server.hpp"
#include "support/scripted_server.hpp"
#include "support/wire_examples.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr double kDay = 86'400;
const std::string kRecord =
    R"({"lastChange":"2026-03-01T10:00:00Z","saves":[{"id":"a","info":"1","filters":[]}]})";

class ServerApi : public testing::Test {
 protected:
  void Restart() {
    // The old server is gone before the new one starts on the same folder and clock, so the new
    // one can only know what was stored.
    server.reset();
    server.emplace(config);
  }
  std::string Call(const std::string& device, const std::string& type, const Value::Map& more = {}) {
    return CallApiAs(server->Url(), device, type, more);
  }
  std::string SendUser(const std::string& device, const std::string& name,
                       const std::string& record = kRecord) {
    return Call(device, "SendUserInfo", {{"Name", name}, {"cCode", 7}, {"isVip", 1}, {"data", record}});
  }
  // The time is a Value, so that a test can also send a text in its place.
  std::string Submit(const std::string& device, Value time) {
    return Call(device, "SetLeaderboardValue", {{"data", Value::Map{{"board", "m1"}, {"newValue", time}}}});
  }
  std::string Page(const std::string& device, const std::string& type, int page = 1) {
    return Call(device, type, {{"data", Value::Map{{"board", "m1"}, {"page", page}}}});
  }
  std::string Overrides(const std::string& id) {
    return Call("d", "GetScriptables", {{"data_key", Value::Map{{"targetIds", Value::List{id}}}}});
  }

  // The order of these members matters: config uses folder and clock, and server uses config.
  // Destruction runs the other way, so the server ends while its folder still exists.
  TempDir folder;
  std::shared_ptr<SteppedClock> clock =
      std::make_shared<SteppedClock>(*DateTime::Parse("2026-03-01T12:00:00Z"));
  ServerConfig config{.dataDir = folder.Path(), .contentDir = PackagedContentDir(), .clock = clock};
  std::optional<Server> server{config};
};

TEST_F(ServerApi, KeepsRecordsAcrossRestartsAndGivesAGuestsToTheirNewAccount) {
  EXPECT_THAT(Call("d", "GetUserInfo"), StartsWith("error code"));
  EXPECT_EQ(SendUser("d", "Ann"), "ok");
  Restart();
  EXPECT_EQ(Call("d", "GetUserInfo"), kRecord);
  EXPECT_THAT(Call("other", "GetUserInfo"), StartsWith("error code"));

  const Value::Map account{{"socialType", "gplayid"}, {"socialID", "42"}};
  EXPECT_THAT(Call("d", "GetUserInfo", account), StartsWith("error code"));
  // Reading the record with the account found nothing. After this call the account owns what the
  // guest on this device had, and another device that names the account can read it.
  Call("d", "SeasonsGet", account);
  EXPECT_EQ(Call("other", "GetUserInfo", account), kRecord);
}

TEST(ServerWire, AnswersTheGamesOwnBodiesInTheirOwnForm) {
  // The content folder gets a single file, so the expected replies don't hang on the rest of the
  // packaged content. Both folders are declared before the server and so outlive it.
  const TempDir data, content;
  ASSERT_TRUE(WriteFile(data.Path() / "settings.json", R"({"mp_Version": 7})"));
  fs::copy(PackagedContentDir() / "SPM_Storage.cbor", content.Path());
  const Server server({.dataDir = data.Path(),
                       .contentDir = content.Path(),
                       .clock = std::make_shared<SteppedClock>(*DateTime::Parse("2026-03-01T12:00:00Z"))});
  for (const WireExample& example : FirstSessionOnTheWire()) {
    // An example without a body is fetched by its address alone.
    const std::string reply = example.body.empty()
                                  ? FetchBlocking({.url = server.Url() + "/server/" + example.type}).body
                                  : CallApi(server.Url(), example.type, example.body);
    EXPECT_EQ(reply, example.reply) << example.type;
  }
}

TEST_F(ServerApi, WordsOfFailureInANameOrRecordAreNoFailure) {
  const std::string record = ReplaceAll(kRecord, "\"1\"", "\"an error code\"");
  SendUser("d", "error code'); --", record);
  Submit("d", 1000.0);
  // The raw replies must not contain the words, yet the parsed ones below give them back
  // unchanged. The server therefore has to write them in another JSON spelling of the same text.
  EXPECT_THAT(Call("d", "GetUserInfo") + Page("d", "GetLeaderboard"), Not(HasSubstr("error code")));
  EXPECT_EQ(ParseJson(Call("d", "GetUserInfo")), ParseJson(record));
  EXPECT_EQ(ParseJson(Page("d", "GetLeaderboardUser")).At("name").AsString(), "error code'); --");
}

TEST_F(ServerApi, RanksBestTimesInPagesOfFifty) {
  // Times arrive from the slowest to the fastest, so that the order of arrival can't pass for the
  // ranking.
  for (int i = 120; i > 0; --i) Submit("d" + std::to_string(i), 1000.0 * i);
  SendUser("d101", "Ann");
  // This is slower than the 101000 that d101 already has, so its best time stays.
  Submit("d101", 500'000.0);
  // An equal time that comes later ranks behind: d101 is 101 and late is 102. With 50 rows on each
  // of the first two pages, they open page 3. No name was sent for late, so it shows as Guest.
  Submit("late", 101'000.0);
  EXPECT_EQ(ParseJson(Page("d101", "GetLeaderboard", 2)).At("users").AsList().size(), 50);
  EXPECT_THAT(Page("d101", "GetLeaderboard", 3),
              StartsWith(R"({"status":true,"localUserPos":101,"users":[)"
                         R"({"status":true,"name":"Ann","position":101,"value":101000,"cCode":7,"isVip":1},)"
                         R"({"status":true,"name":"Guest","position":102,"value":101000,)"));
  // A page past the end, asked for by a device without a time, is an empty answer and not an
  // error.
  EXPECT_EQ(Page("nobody", "GetLeaderboard", 4), R"({"status":false,"localUserPos":0,"users":[]})");
  EXPECT_EQ(Call("d101", "GetAllLeaderboardsUser"),
            R"({"status":true,"name":"Ann","boards":[{"board_key":"m1","data":)"
            R"({"status":true,"name":"Ann","position":101,"value":101000,"cCode":7,"isVip":1}}]})");
}

TEST_F(ServerApi, EachPeriodHasItsOwnBestTime) {
  // The times are sent on March 1, 12, 29 and 31, and the boards are read on March 31. By then
  // they are 30, 19, 2 and 0 days old, so 1000 has just left the month, 2000 is too old for the
  // week and 3000 for the day. Each later time is slower, so a server that kept a single best
  // would show 1000 everywhere.
  for (const auto& [time, daysUntilNext] : {std::pair{1000.0, 11}, {2000.0, 17}, {3000.0, 2}, {4000.0, 0}}) {
    Submit("d", time);
    clock->Advance(daysUntilNext * kDay);
  }
  for (const auto& [period, best] : {std::pair{"", 1000}, {"Month", 2000}, {"Week", 3000}, {"Day", 4000}}) {
    const Value users = ParseJson(Page("d", std::string("GetLeaderboard") + period)).At("users");
    ASSERT_EQ(users.AsList().size(), 1) << period;
    EXPECT_EQ(users.AsList()[0].At("value").AsInteger(), best) << period;
  }
}

TEST_F(ServerApi, RefusesBadRequestsAndChangesNothing) {
  SendUser("d", "Ann");
  Submit("d", 5000.0);
  const auto everything = [&] {
    // Name, time, record and seasons all show in this text, so a change to one of them by a
    // refused request is noticed.
    return Call("d", "GetUserInfo") + Page("d", "GetLeaderboard") + Call("d", "SeasonsGet");
  };
  const std::string before = everything();
  // The numbers are good but the challenge has no progress. The whole request must fail, without
  // storing the 5.
  const Value halfGood = Value::Map{{"tp", 5}, {"lrcm", 0}, {"ac", Value::List{Value::Map{{"id", 1}}}}};
  // Broken or too deeply nested JSON, wrong addresses, an unknown type, an empty device, a record
  // that is cut, mistyped or over 3 MiB, times that aren't positive, sensible numbers, page 0, a
  // challenge that isn't held, and an id that is a path.
  const std::string replies[] = {
      CallApi(server->Url(), "GetUserInfo", "{"),
      CallApi(server->Url(), "GetUserInfo", "[]"),
      CallApi(server->Url(), "GetSettings", std::string(100'000, '[')),
      FetchBlocking({.url = server->Url() + "/server/GetSettings", .body = "no form"}).body,
      FetchBlocking({.url = server->Url() + "/elsewhere"}).body,
      Call("d", "Unknown"),
      Call("", "SeasonsGet"),
      SendUser("d", "Bob", kRecord.substr(0, 40)),
      SendUser("d", "Bob", ReplaceAll(kRecord, "\"1\"", "{}")),
      SendUser("d", "Bob", ReplaceAll(kRecord, "\"1\"", '"' + std::string(3 << 20, 'x') + '"')),
      Submit("d", 0.0),
      Submit("d", -5.0),
      Submit("d", 1e300),
      Submit("d", "fast"),
      Page("d", "GetLeaderboard", 0),
      Call("d", "SeasonsSet", {{"data", halfGood}}),
      Call("d", "ReplaceChallenge", {{"chalenge", 999}}),
      Overrides("../settings"),
  };
  for (const std::string& reply : replies) EXPECT_THAT(reply, StartsWith("error code")) << &reply - replies;
  EXPECT_EQ(everything(), before);
}

TEST_F(ServerApi, ReadsSettingsAndOverridesFromItsFolder) {
  // The file is written while the server runs. Its numbers are handed out as text, settings it
  // doesn't name keep their defaults, and null takes a setting out.
  ASSERT_TRUE(WriteFile(folder.Path() / "settings.json", R"({"mp_Version": 9, "gpVersion": null})"));
  const Value settings = ParseJson(Call("d", "GetSettings")).At("GlobalArray");
  EXPECT_EQ(settings.At("mp_Version").AsString(), "9");
  EXPECT_EQ(settings.At("logging_CustomDebugger").AsString(), "false");
  EXPECT_FALSE(settings.Find("gpVersion"));

  ASSERT_TRUE(WriteFile(folder.Path() / "overrides/News.json", "{\n \"text\": \"a~b\"\n}"));
  // A tilde parts the id from its JSON, so one inside the JSON is written as an escape. The JSON
  // is also packed onto one line. An id without a file, as below, adds nothing.
  EXPECT_EQ(Overrides("News"), "News:~{\"text\":\"a\\u007eb\"}\n");
  EXPECT_EQ(Overrides("Other"), "");
}

TEST_F(ServerApi, DealsRenewsAndEndsSeasons) {
  const auto ids = [](const std::string& reply) {
    const Value progress = ParseJson(reply);
    std::string text;
    for (const Value& held : progress.At("ac").AsList()) text += WriteJson(held.At("id")) + " ";
    return text;
  };
  EXPECT_EQ(ids(Call("d", "SeasonsGet")), "1 2 3 4 ");
  // The new challenge takes the place of the old one, so the order of the others holds.
  EXPECT_EQ(ids(Call("d", "ReplaceChallenge", {{"chalenge", 2}})), "1 5 3 4 ");
  // The data may also come as JSON text. Challenge 9 isn't held and is ignored, and lrcm is 2 to
  // the power of 40, which needs more than 32 bits.
  Call("d", "SeasonsSet",
       {{"data", R"({"tp":70,"lrcm":1099511627776,"ac":[{"id":1,"progress":-1},{"id":9,"progress":1}]})"}});
  Restart();
  EXPECT_THAT(Call("d", "SeasonsGet"),
              StartsWith(R"({"tp":70,"lrcm":1099511627776,"ac":[{"id":1,"progress":-1},{"id":5,)"));
  clock->Advance(kDay);
  // A day later 11 stands where challenge 1 with progress -1 was; the other three stay.
  EXPECT_EQ(ids(Call("d", "SeasonsGet")), "11 5 3 4 ");

  EXPECT_THAT(Overrides("SPM_Storage"), HasSubstr(R"("seasonFinishDate":{"data":"4/30/2026 12:00:00 AM"})"));
  // From March 2 at noon this leads to April 30 at noon, past the finish at midnight. The next
  // season starts on the date the last one finished, and points start again from 0.
  clock->Advance(59 * kDay);
  EXPECT_THAT(Overrides("SPM_Storage"), HasSubstr(R"("seasonStartDate":{"data":"4/30/2026 12:00:00 AM"})"));
  EXPECT_THAT(Call("d", "SeasonsGet"), StartsWith(R"({"tp":0,"lrcm":0,)"));
}

TEST_F(ServerApi, ServesBundlesAndNamesUploadsItself) {
  ASSERT_TRUE(WriteFile(folder.Path() / "bundles/android/maps", "bytes"));
  EXPECT_EQ(FetchBlocking({.url = server->Url() + "/bundles/android/maps"}).body, "bytes");
  // An encoded step up, an absolute path and a folder are answered like a file that doesn't exist.
  for (const char* path : {"/bundles/%2e%2e%2fserver.db", "/bundles//etc/passwd", "/bundles/android"}) {
    EXPECT_EQ(FetchBlocking({.url = server->Url() + path}).status, 404) << path;
  }

  WebRequest upload{.url = server->Url() + "/logcats/index.php"};
  upload.SetHeader("Content-Type", "multipart/form-data; boundary=---7f");
  // Delimiters are two dashes and the boundary, hence five dashes here. The line break before a
  // delimiter belongs to it, so the stored log ends in "line" without one.
  upload.body =
      "\r\n-----7f\r\n/a/path\r\n-----7f\r\nContent-Disposition: form-data; name=\"file\"; "
      "filename=\"../x.txt\"\r\n"
      "Content-Type: .txt\r\n\r\nline\r\n\r\nline\r\n-----7f--\r\n";
  FetchBlocking(upload);
  // The name comes from the clock and a counter, not from the request, so two uploads in the same
  // second stay apart.
  EXPECT_EQ(FetchBlocking(upload).body, "Stored as 20260301-120000-002.log");
  EXPECT_EQ(ReadTextFile(folder.Path() / "logs/20260301-120000-001.log"), "line\r\n\r\nline");
}

TEST_F(ServerApi, ASecondServerCannotTakeThePort) {
  // With a data folder of its own, the second server has just the port in common with the first.
  const TempDir other;
  EXPECT_THROW(Server({.dataDir = other.Path(), .port = server->Port()}), std::runtime_error);
}

}  // namespace
}  // namespace zv
