#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "app/game.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {

inline constexpr float kTestFrame = 1.0f / 60;

/// A fresh folder that is removed with everything in it.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// How a TestGame differs from the usual one.
struct TestSetup {
  std::filesystem::path dataDir;        ///< A temporary folder when empty.
  std::shared_ptr<SteppedClock> clock;  ///< Given, it is shared and its owner advances it.
  int processorCount = 1;
  glm::ivec2 screenSize{1280, 720};
  std::uint64_t seed = 1;
  /// How much real time one stretch of background work is given before game time moves on without it.
  std::chrono::milliseconds patience{5000};
  /// Told after each frame how many real seconds its own work took, the waits for background work left out.
  std::function<void(double)> onFrameTimed;
};

/// A game with the shipped content and the desktop services, stepped by hand. No scene is loaded
/// until Launch. Any error in its log that was not expected fails the test. Set ZUVREL_TEST_LOG to see the
/// log. Every operation makes its App the current one.
class TestGame {
 public:
  explicit TestGame(TestSetup setup = {});
  ~TestGame();

  App& Enter();
  /// Starts the shipped game at its first scene.
  void Launch(const GameOptions& options = {});
  /// Quits, and makes a new App on the same data folder and clock.
  void Restart();

  void Step(int frames = 1, float frameSeconds = kTestFrame);
  void Run(double seconds);
  /// Steps until the condition holds; false when it still doesn't after that much game time.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 10);
  [[nodiscard]] bool RunUntilScene(std::string_view name, double seconds = 30);

  /// An error containing `text` must be logged before the game ends.
  void ExpectError(std::string text);
  /// Errors containing `text` may be logged.
  void AllowError(std::string text);
  /// How many messages of any level have contained `text`.
  int TimesLogged(std::string_view text) const;

  const std::filesystem::path& DataDir() const { return setup_.dataDir; }
  SteppedClock& DeviceClock() { return *setup_.clock; }

 private:
  void MakeApp();
  void AwaitBackgroundWork();

  TestSetup setup_;
  std::optional<TempDir> tempDir_;
  bool ownsClock_;
  std::chrono::steady_clock::duration waited_{};
  mutable std::mutex logMutex_;
  std::vector<std::pair<LogLevel, std::string>> log_;
  std::vector<std::string> expectedErrors_;
  std::vector<std::string> allowedErrors_;
  std::unique_ptr<App> app_;
};

}  // namespace zv
