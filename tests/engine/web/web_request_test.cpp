/*
 * Runs web requests against a scripted local server and checks what arrives there and how each
 * kind of failure is reported. A transfer advances while the game runs, so tests step the game
 * until it is done and then read its reply.
 */
#include "engine/web/web_request.hpp"

#include <gmock/gmock.h>

#include "support/scripted_server.hpp"

namespace zv {
namespace {

using Outcome = WebReply::Outcome;

WebReply Finish(TestGame& game, WebRequest request) {
  WebTransfer transfer(std::move(request));
  EXPECT_TRUE(game.RunUntil([&] { return transfer.Done(); }));
  // Progress reaches 1 exactly when a whole reply came in, which includes an HTTP error; other
  // failures must stay short of it.
  EXPECT_EQ(transfer.Progress() == 1,
            transfer.Reply().Ok() || transfer.Reply().outcome == Outcome::httpError);
  return transfer.Reply();
}

TEST(WebRequest, FormsCarryAnyText) {
  TestGame game;
  ScriptedServer server;
  // Holds the separators of a URL-encoded form as well as a line that looks like a multipart
  // boundary.
  const std::string awkward = "a&b=c+d %\r\n------FormBoundary00000000\r\n\"é\"";
  WebRequest plain{.url = server.Url() + "/server/echo"};
  WebRequest multipart = plain;
  plain.SetForm({{"t", "other"}, {"s", awkward}});
  multipart.SetMultipartForm({{"t", "other", "s", "text/plain"}, {"s", awkward}});
  EXPECT_EQ(Finish(game, plain).body, kMark + "ok");
  EXPECT_EQ(Finish(game, multipart).body, kMark + "ok");
  EXPECT_THAT(server.Heard("echo"), testing::ElementsAre(awkward, awkward));
  // A line break in the value would start a second header, so the header is refused.
  EXPECT_FALSE(plain.SetHeader("User-Agent", "one\r\nHost: another"));
}

TEST(WebRequest, FailuresAreToldApart) {
  TestGame game;
  ScriptedServer server;
  server.Answer("gone", "gone", 404);
  server.Answer("large", std::string(100'000, 'x'));
  EXPECT_EQ(Finish(game, {.url = server.Url() + "/server/gone"}).error, "HTTP 404");
  EXPECT_EQ(Finish(game, {.url = server.Url() + "/server/large", .maxReplyBytes = 1000}).error,
            "The reply is too large");
  EXPECT_EQ(Finish(game, {.url = "http://127.0.0.1:1/"}).outcome, Outcome::networkError);
  EXPECT_EQ(Finish(game, {.url = "file:///etc/passwd"}).outcome, Outcome::networkError);
}

TEST(WebRequest, ASilentServerTimesOutInGameTimeOrIsAborted) {
  ScriptedServer server;
  server.SetSilent(true);
  TestGame game({.patience = std::chrono::milliseconds(0)});
  WebTransfer timed({.url = server.Url() + "/server/a", .timeOut = 30});
  WebTransfer endless({.url = server.Url() + "/server/b"});
  // The time-out must go on counting while scaled time stands still: 29.9 seconds leave the
  // transfer open, 30.1 end it.
  app().time.scale = 0;
  game.Run(29.9);
  EXPECT_FALSE(timed.Done());
  game.Run(0.2);
  EXPECT_EQ(timed.Reply().outcome, Outcome::timedOut);
  EXPECT_FALSE(endless.Done());
  endless.Abort();
  EXPECT_EQ(endless.Reply().outcome, Outcome::aborted);
}

}  // namespace
}  // namespace zv
