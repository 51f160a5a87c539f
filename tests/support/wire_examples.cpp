/*
 * Assembles the expected requests and replies from shared JSON fragments, so that a field common
 * to several bodies is spelled once. The order of the list carries meaning: a reply can depend on
 * what an earlier request stored, so entries can't be moved freely.
 */
#include "support/wire_examples.hpp"

namespace zv {
namespace {

// Left without its closing brace, so that a body can go on with its own fields; kHead + "}" is a
// complete body by itself. The version and device are those of WireIdentity.
const std::string kHead = R"({"Version":"1.0.0","socialType":"none","socialID":"","deviceID":"dev")";
const std::string kRecord = R"({"lastChange":"2026-03-01T11:00:00Z","saves":[]})";
// The quotes in the name exercise escaping. The value is the one SetLeaderboardValue sends,
// 61234.0 there and 61234 here.
const std::string kEntry =
    R"({"status":true,"name":"Ann \"A\"","position":1,"value":61234,"cCode":3,"isVip":1})";
// Needs kEntry above it, as these constants are built from top to bottom.
const std::string kPage = R"({"status":true,"localUserPos":1,"users":[)" + kEntry + "]}";
// The payload travels as a string within the JSON, hence the escaped quotes. It must keep saying
// the same as kPageOne.
const std::string kPageBody = kHead + R"(,"data":"{\"board\":\"m1\",\"page\":1}"})";
const std::string kPageOne = R"({"board":"m1","page":1})";

}  // namespace

// GetUserInfo comes twice: before SendUserInfo it gets an error, afterwards the record just sent.
// SeasonsSet sends challenge 1 alone, and the reply still lists 2, 3 and 4 at progress 0.
// ReplaceChallenge with 2 then puts 5 in the second place and leaves the progress of 1 at 2.
std::vector<WireExample> FirstSessionOnTheWire() {
  return {
      {"GetTime", {}, "", "2026-03-01T12:00:00Z"},
      {"GetSettings", {}, R"({"Version":"1.0.0"})", R"({"GlobalArray":{"mp_Version":"7"}})"},
      {"GetScriptables",
       ParseJson(R"({"targetIds":["SPM_Storage","CurrencyStorage"],"lastDataUpdate":"0001-01-01 00:00:00"})"),
       kHead + R"(,"data_key":"{\"targetIds\":[\"SPM_Storage\",\"CurrencyStorage\"],)"
               R"(\"lastDataUpdate\":\"0001-01-01 00:00:00\"}"})",
       R"(SPM_Storage:~{"seasonStartDate":{"data":"3/1/2026 12:00:00 AM"},)"
       R"("seasonFinishDate":{"data":"4/30/2026 12:00:00 AM"}})"
       "\n"},
      {"GetUserInfo", {}, kHead + "}", "error code: no record of this player"},
      {"SendUserInfo", kRecord,
       kHead + R"(,"Name":"Ann \"A\"","cCode":3,"isVip":1,"data":"{\"lastChange\":\"2026-03-01T11:00:00Z\",)"
               R"(\"saves\":[]}"})",
       "ok"},
      {"GetUserInfo", {}, kHead + "}", kRecord},
      {"SendPushToken", {}, kHead + R"(,"PushToken":"0"})", "ok"},
      {"Session", ParseJson(R"({"newSession":true})"), kHead + R"(,"data":"{\"newSession\":true}"})", "ok"},
      {"SetLeaderboardValue", ParseJson(R"({"board":"m1","newValue":61234.0})"),
       kHead + R"(,"data":"{\"board\":\"m1\",\"newValue\":61234.0}"})", "ok"},
      {"GetLeaderboard", ParseJson(kPageOne), kPageBody, kPage},
      {"GetLeaderboardMonth", ParseJson(kPageOne), kPageBody, kPage},
      {"GetLeaderboardWeek", ParseJson(kPageOne), kPageBody, kPage},
      {"GetLeaderboardDay", ParseJson(kPageOne), kPageBody, kPage},
      {"GetLeaderboardUser", ParseJson(kPageOne), kPageBody, kEntry},
      {"GetAllLeaderboardsUser",
       {},
       kHead + "}",
       R"({"status":true,"name":"Ann \"A\"","boards":[{"board_key":"m1","data":)" + kEntry + "}]}"},
      {"SeasonsGet",
       {},
       kHead + "}",
       R"({"tp":0,"lrcm":0,"ac":[{"id":1,"progress":0},{"id":2,"progress":0},{"id":3,"progress":0},)"
       R"({"id":4,"progress":0}]})"},
      {"SeasonsSet", ParseJson(R"({"tp":5,"lrcm":1,"ac":[{"id":1,"progress":2}]})"),
       kHead + R"(,"data":"{\"tp\":5,\"lrcm\":1,\"ac\":[{\"id\":1,\"progress\":2}]}"})",
       R"({"tp":5,"lrcm":1,"ac":[{"id":1,"progress":2},{"id":2,"progress":0},{"id":3,"progress":0},)"
       R"({"id":4,"progress":0}]})"},
      {"ReplaceChallenge", 2, kHead + R"(,"chalenge":2})",
       R"({"tp":5,"lrcm":1,"ac":[{"id":1,"progress":2},{"id":5,"progress":0},{"id":3,"progress":0},)"
       R"({"id":4,"progress":0}]})"},
  };
}

}  // namespace zv
