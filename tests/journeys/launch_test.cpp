#include <gmock/gmock.h>

#include "engine/ui/image.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

/// What the launch screen shows in one frame: the step's name and the bar.
struct LaunchFrame {
  std::string step;
  float progress = 0;
};

std::optional<LaunchFrame> ReadLaunchScreen(TestGame& game) {
  const Object* fill = FindShown(game, "Progress/Fill");
  const std::string status = TextOf(game, "Status");
  if (!Scenes::IsLoaded("auth") || !fill || status.empty()) return std::nullopt;
  return LaunchFrame{status.substr(0, status.find(':')), fill->Get<Image>()->fillAmount};
}

TEST(LaunchJourney, TheScreenNamesEveryStepAndItsBarFillsOnTheWayToTheMenu) {
  TestGame game;
  game.Launch();
  std::vector<std::string> steps;
  float progress = 0;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        const auto frame = ReadLaunchScreen(game);
        if (!frame) return Scenes::IsLoaded("Menu");
        EXPECT_GE(frame->progress, progress) << frame->step;
        progress = frame->progress;
        if (!steps.empty() && steps.back() == frame->step) return false;
        steps.push_back(frame->step);
        if (steps.size() == 4) Screenshot(game, "launch.png");
        return false;
      },
      30));
  EXPECT_THAT(steps, testing::ElementsAre("Connecting", "Loading settings", "Checking for updates",
                                          "Loading game data", "Signing in", "Loading your progress"));
  EXPECT_EQ(progress, 1);
}

// Each frame of the launch leaves the next to begin as soon as it has ended, however many steps there are.
TEST(LaunchJourney, NoStepWaitsOutTheFrameCapOnTheWayToTheMenu) {
  TestGame game;
  game.Launch();
  int frames = 0;
  std::vector<std::string> capped;
  ASSERT_TRUE(game.RunUntil([&] {
    if (Scenes::IsLoaded("Menu")) return true;
    ++frames;
    if (!app().NextFrameHurried()) capped.push_back(Scenes::ActiveName() + " " + TextOf(game, "Status"));
    return false;
  }));
  EXPECT_GT(frames, 10);
  EXPECT_THAT(capped, testing::IsEmpty());
}

}  // namespace
}  // namespace zv
