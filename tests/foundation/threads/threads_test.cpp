/*
 * Checks work that leaves the main thread and calls that come back to it. AsyncTask hands an
 * action to a worker, or runs it inside the call when there are none, and SyncTask queues an
 * action for the next game step. Timers fire from that step too, or on a thread of their own when
 * their last argument is false. Tests with a TestGame move its clock by chosen amounts, while one
 * runs an App in real time and waits on a latch and an atomic.
 */
#include <gmock/gmock.h>

#include <future>
#include <latch>

#include "engine/resources/resources.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/threads/delayed_calls.hpp"
#include "foundation/threads/timers.hpp"
#include "foundation/threads/worker_pool.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using testing::ElementsAre;

TEST(WorkerPool, IsSizedByTheProcessorsAndItsAsset) {
  const struct {
    int processors;
    const char* parameters;
    int workers;
  } cases[] = {{8, nullptr, 4},
               {2, nullptr, 1},
               {1, nullptr, 0},
               {8, "{type: UM_ThreadingClass, useThreading: false}", 0},
               {8, "{type: UM_ThreadingClass, lPCountDiv: 0}", 0}};
  for (const auto& [processors, parameters, workers] : cases) {
    TestGame game({.processorCount = processors});
    if (parameters) {
      // The asset has to be in place before the worker count is first asked for.
      Resources::Replace("UniversalModule/UM_Threading", CookData(parameters));
    }
    EXPECT_EQ(ThreadsBehavior::threadsCount(), workers);

    std::promise<std::thread::id> ranOn;
    ThreadsBehavior::AsyncTask([&] { ranOn.set_value(std::this_thread::get_id()); });
    // Without workers the task has already run on this thread by now, otherwise get would wait
    // forever.
    EXPECT_EQ(ranOn.get_future().get() == std::this_thread::get_id(), workers == 0);
    ThreadsBehavior::ApplicationQuit();
  }
}

TEST(WorkerPool, EveryTaskReportsBackThoughSomeThrow) {
  constexpr int kTasks = 500;
  // Declared before the game, so it outlives the workers that count it down.
  std::latch posted(kTasks);
  TestGame game({.processorCount = 8});
  game.ExpectError("task failed:");
  int results = 0;
  for (int i = 0; i < kTasks; ++i) {
    ThreadsBehavior::AsyncTask([&, i] {
      // The result is queued before the latch is counted down, so once the wait ends one more step
      // is enough to run what is left. The plain int needs no lock, as it is changed on the main
      // thread alone.
      ThreadsBehavior::SyncTask([&] { ++results; });
      posted.count_down();
      if (i % 100 == 0) throw std::runtime_error("task failed");
    });
    if (i % 10 == 0) game.Step();
  }
  posted.wait();
  game.Step();
  EXPECT_EQ(results, kTasks);
}

// A lost stop request would hang this test.
TEST(WorkerPool, StopsWhateverItsWorkersAreDoing) {
  for (int round = 0; round < 100; ++round) {
    TestGame game({.processorCount = 4});
    // The rounds differ in having 0 to 3 tasks under way when the stop comes.
    for (int i = 0; i < round % 4; ++i) ThreadsBehavior::AsyncTask(std::this_thread::yield);
    ThreadsBehavior::ApplicationQuit();
    bool ran = false;
    // After the stop a task runs inside the call, so the flag can be read at once.
    ThreadsBehavior::AsyncTask([&] { ran = true; });
    ASSERT_TRUE(ran);
  }
}

TEST(MainThreadQueue, RunsInOrderAndLeavesNewActionsForTheNextFrame) {
  TestGame game;
  game.ExpectError("<ThreadsActivity> [Update] Operation Exception: broken");
  std::string order;
  ThreadsBehavior::SyncTask([&] {
    order += 'a';
    ThreadsBehavior::SyncTask([&] { order += 'c'; });
    // The exception is reported and must not keep b from running in the same frame.
    throw std::runtime_error("broken");
  });
  ThreadsBehavior::SyncTask([&] { order += 'b'; });
  game.Step();
  EXPECT_EQ(order, "ab");
  game.Step();
  EXPECT_EQ(order, "abc");
}

TEST(Timers, FollowTheDeviceClockAndOnlyRepeatingOnesRestWithoutFocus) {
  TestGame game;
  // Game time stands still here, so a timer that followed it would never fire.
  app().time.scale = 0;
  std::vector<int> calls;
  // Notes the time in tenths of a second, negative for the timers that fire once.
  const auto note = [&](int sign) {
    return [&, sign] { calls.push_back(sign * RoundToInt(game.DeviceClock().Seconds() * 10)); };
  };
  const auto id = TimerBehavior::Repeat(1000, note(1));
  TimerBehavior::After(500, note(-1));
  TimerBehavior::After(4000, note(-1));

  game.Step(25, 0.1f);
  Scenes::NotifyFocus(false);
  game.Step(50, 0.1f);
  Scenes::NotifyFocus(true);
  game.Step(15, 0.1f);
  EXPECT_TRUE(TimerBehavior::Stop(id));
  EXPECT_FALSE(TimerBehavior::Stop(id));
  game.Step(20, 0.1f);
  // Focus is lost at 2.5 s and returns at 7.5 s. The single timer still fires at 4 s, while the
  // repeating one starts a full second afresh and fires at 8.5 s. It is stopped at 9 s, before its
  // next turn at 9.5 s.
  EXPECT_THAT(calls, ElementsAre(-5, 10, 20, -40, 85));
}

TEST(Timers, InRealTimeTheyFireOnTheirOwnThreadAndCanBeSetFromAny) {
  std::latch fired(1);
  std::atomic<int> beats = 0;
  bool reachedMainThread = false;
  const TempDir folder;
  App game({.dataDir = folder.Path(), .processorCount = 4, .logSink = [](LogLevel, std::string_view) {}});

  // Never due during the test, so the app also has to end with a timer pending.
  TimerBehavior::After(
      3'600'000, [] { FAIL(); }, false);
  TimerBehavior::Repeat(
      1,
      [&] {
        ++beats;
        beats.notify_all();
      },
      false);
  ThreadsBehavior::AsyncTask([&] {
    TimerBehavior::After(1, [&] { reachedMainThread = true; });
    TimerBehavior::After(
        2, [&] { fired.count_down(); }, false);
  });
  fired.wait();
  for (int seen = beats; seen < 3; seen = beats) beats.wait(seen);
  // The 1 ms timer was due before the 2 ms one that released the latch, yet its action waits for a
  // step of the game.
  EXPECT_FALSE(reachedMainThread);
  game.Step(kTestFrame);
  EXPECT_TRUE(reachedMainThread);
}

TEST(Timers, ASceneCallerEndsWithItsObject) {
  for (const bool repeat : {false, true}) {
    TestGame game;
    const Tracked listener;
    int calls = 0;
    auto* caller = Object::Create("Caller")->Add<ComponentCaller>();
    caller->time = 2000;
    caller->repeat = repeat;
    caller->Action.Connect(&listener, [&] { ++calls; });
    game.Step(7, 1);
    caller->object->Destroy();
    game.Step(7, 0.9f);
    // Seven seconds at 2000 ms per call give calls at 2, 4 and 6 s, or just the first. The 6.3 s
    // after the object is gone add none.
    EXPECT_EQ(calls, repeat ? 3 : 1);
  }
}

TEST(Timers, DelayedCallsFollowGameTime) {
  TestGame game;
  app().time.scale = 0.5f;
  int calls = 0;
  UpgradedEventsSingltone::CallDelayedAction(0.5f, [&] { ++calls; });
  // At half speed 0.9 s is 0.45 s of game time, short of the 0.5 s delay. The next second brings
  // it to 0.95 s.
  game.Run(0.9);
  EXPECT_EQ(calls, 0);
  game.Run(1);
  EXPECT_EQ(calls, 1);
}

TEST(Timers, TheUptimeCounterCopesWithARestartOfTheDevice) {
  TestGame game;
  auto* timer = Object::Create("Timer")->Add<TimerController>();
  // There is nothing to measure from until SetLastTime has been called.
  EXPECT_FALSE(timer->UpdateTimer());
  game.DeviceClock().Advance(100);
  timer->SetLastTime();
  game.DeviceClock().Advance(30);
  EXPECT_TRUE(timer->UpdateTimer());
  EXPECT_EQ(ToSeconds(timer->GetTimerValue()), 30);

  // A stored time ahead of the device clock means that the device has restarted, so the whole
  // uptime counts: 100 + 30 = 130 s.
  StoredSettings::SetInt("LastSTime", 999'000);
  EXPECT_TRUE(timer->UpdateTimer());
  EXPECT_EQ(ToSeconds(timer->GetTimerValue()), 130);
}

}  // namespace
}  // namespace zv
