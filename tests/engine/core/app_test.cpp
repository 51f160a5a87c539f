/*
 * Measures in real time how long a frame waits for background work. A wait returns early once some
 * work has ended, and that end counts until PollReplies handles it. The limits are generous, so a
 * slow machine does not fail the test.
 */
#include "engine/core/app.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace zv {
namespace {

using Seconds = std::chrono::duration<double>;

/// Real seconds that AwaitBackgroundWork(`longest`) took.
double TimeTheWait(const App& game, double longest) {
  const auto start = std::chrono::steady_clock::now();
  game.AwaitBackgroundWork(longest);
  return Seconds(std::chrono::steady_clock::now() - start).count();
}

// What a hurried frame waits for: a reply or other work under way, and only until it ends.
TEST(App, AwaitsBackgroundWorkUntilSomeOfItEnds) {
  constexpr double kLongest = 60;
  App game({.logSink = [](LogLevel, std::string_view) {}});
  EXPECT_LT(TimeTheWait(game, kLongest), 1) << "with none under way";

  std::shared_ptr<void> reply = game.BeginBackgroundWork();
  // Held to the end of the test, so there is always work left that hasn't ended.
  std::shared_ptr<void> slowReply = game.BeginBackgroundWork();
  std::jthread network([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    reply.reset();
  });
  EXPECT_LT(TimeTheWait(game, kLongest), kLongest / 2) << "a token that ends while the other goes on";
  // Joined before the next check, so the reply has surely ended.
  network.join();
  EXPECT_LT(TimeTheWait(game, kLongest), 1) << "the end is not yet handled by a frame";
  game.PollReplies();
  // The poll used up the finished reply and the slow one goes on, so the wait lasts its full time.
  EXPECT_GE(TimeTheWait(game, 0.05), 0.05) << "nothing more ends";

  game.RunInBackground([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }, [] {});
  EXPECT_LT(TimeTheWait(game, kLongest), kLongest / 2) << "work of this machine's own";
}

}  // namespace
}  // namespace zv
