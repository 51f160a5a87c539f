/*
 * Drives one App by hand and judges its log at the end. Each frame first waits in real time for
 * background work, then advances the clock if this game owns it, and then steps the App. The log,
 * the allowances and the setup belong to the TestGame, so they outlive the App that Restart
 * replaces.
 */
#include "support/test_game.hpp"

#include <cstdlib>
#include <thread>

#include "engine/core/files.hpp"

namespace zv {
namespace {

constexpr auto kLocalWorkLimit = std::chrono::seconds(30);

}  // namespace

TempDir::TempDir() {
  std::string pattern = std::filesystem::temp_directory_path() / "zuvrel-test-XXXXXX";
  // mkdtemp replaces the six X's in the string itself, so the pattern must be writable and holds
  // the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("No temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code reports failure without throwing, which a destructor must not
  // do.
  std::filesystem::remove_all(path_, ignored);
}

// The clock is tested in the member, since the parameter has been moved from by then, and before
// the body fills in a clock of its own.
TestGame::TestGame(TestSetup setup) : setup_(std::move(setup)), ownsClock_(!setup_.clock) {
  if (setup_.dataDir.empty()) setup_.dataDir = tempDir_.emplace().Path();
  if (ownsClock_) setup_.clock = std::make_shared<SteppedClock>();
  MakeApp();
}

TestGame::~TestGame() {
  // The App goes first, so that errors it logs while shutting down are judged too.
  app_.reset();
  for (const auto& entry : log_) {
    const auto allows = [&](const std::string& text) { return Contains(entry.second, text); };
    if (entry.first >= LogLevel::error && std::ranges::none_of(allowedErrors_, allows)) {
      ADD_FAILURE() << "Unexpected error in the log: " << entry.second;
    }
  }
  for (const std::string& text : expectedErrors_) EXPECT_GT(TimesLogged(text), 0) << "Never logged: " << text;
}

void TestGame::MakeApp() {
  const auto keep = [this, echo = std::getenv("ZUVREL_TEST_LOG")](LogLevel level, std::string_view message) {
    const std::lock_guard lock(logMutex_);
    log_.emplace_back(level, message);
    if (echo) std::puts(log_.back().second.c_str());
  };
  // The seed moves on with each App: from 1, the first gets 1 and the one after a Restart gets 2.
  app_ = std::make_unique<App>(AppConfig{.dataDir = setup_.dataDir,
                                         .contentDir = PackagedContentDir(),
                                         .clock = setup_.clock,
                                         .seed = setup_.seed++,
                                         .processorCount = setup_.processorCount,
                                         .screenSize = setup_.screenSize,
                                         .logSink = keep});
  InstallServices();
}

App& TestGame::Enter() {
  app_->MakeCurrent();
  return *app_;
}

void TestGame::Launch(const GameOptions& options) {
  Enter();
  // A refusal is how the server says that a player is new.
  AllowError("GetUserInfo: error code: no record of this player");
  StartGame(options);
}

void TestGame::Restart() {
  // Without this, the new App would be built while the old one is still alive on the same data
  // folder.
  app_.reset();
  MakeApp();
}

void TestGame::AwaitBackgroundWork() {
  // Local work always ends, so a busy machine must not turn it into lost game time; only a peer's
  // silence is bounded by the patience.
  const auto localStart = std::chrono::steady_clock::now();
  while (app_->HasLocalBackgroundWork() && std::chrono::steady_clock::now() - localStart < kLocalWorkLimit) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    app_->PollReplies();
  }
  // The time waited adds up across frames. With a patience of 5 seconds, a peer that stays silent
  // holds up the test for about that long in total, and later frames no longer wait for it. The
  // count starts again only once no background work is left.
  while (app_->HasBackgroundWork() && waited_ < setup_.patience) {
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    app_->PollReplies();
    waited_ += std::chrono::steady_clock::now() - start;
  }
  if (!app_->HasBackgroundWork()) waited_ = {};
}

void TestGame::Step(int frames, float frameSeconds) {
  Enter();
  for (int i = 0; i < frames; ++i) {
    AwaitBackgroundWork();
    // A shared clock is left alone here; if each game advanced it, time would run several times
    // too fast.
    if (ownsClock_) setup_.clock->Advance(frameSeconds);
    const auto start = std::chrono::steady_clock::now();
    app_->Step(frameSeconds);
    if (setup_.onFrameTimed) {
      setup_.onFrameTimed(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
}

void TestGame::Run(double seconds) {
  Step(RoundToInt(seconds / kTestFrame));
}

bool TestGame::RunUntil(const std::function<bool()>& condition, double seconds) {
  Enter();
  // The condition is asked before the first frame and again after the last: 10 seconds allow 600
  // frames and up to 601 questions.
  for (int frames = RoundToInt(seconds / kTestFrame); !condition(); --frames) {
    if (frames <= 0) return false;
    Step();
  }
  return true;
}

bool TestGame::RunUntilScene(std::string_view name, double seconds) {
  return RunUntil([&] { return Scenes::IsLoaded(name); }, seconds);
}

void TestGame::ExpectError(std::string text) {
  // An expected error is also an allowed one, so a single call both demands it and keeps it from
  // failing the test.
  expectedErrors_.push_back(text);
  AllowError(std::move(text));
}

void TestGame::AllowError(std::string text) {
  allowedErrors_.push_back(std::move(text));
}

int TestGame::TimesLogged(std::string_view text) const {
  const std::lock_guard lock(logMutex_);
  return static_cast<int>(
      std::ranges::count_if(log_, [&](const auto& entry) { return Contains(entry.second, text); }));
}

}  // namespace zv
