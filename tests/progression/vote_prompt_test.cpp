/*
 * Checks when the menu asks the player for a rating and what each answer leads to. A stored count
 * of launches decides: the third run opens the prompt and sets the count back to 0, and a stored
 * vote ends the asking. Three stars are reported to analytics without a review, while five ask the
 * store for its review flow.
 */
#include "progression/menu/vote_prompt.hpp"

#include "engine/storage/stored_settings.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "support/spawn.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

/// A store that refuses both steps of its review.
struct RefusingReviews : ReviewService {
  // The answer comes within the call, with an error and no review info.
  void RequestReviewFlow(std::function<void(const InfoAnswer&)> done) override {
    done({.error = "no store on this device"});
  }
  void LaunchReviewFlow(const ReviewInfo&, Launched done) override { done("no store on this device"); }
};

/// One run of the app in which the menu comes up and both checks run.
Object* MenuComesUp(TestGame& game) {
  game.Restart();
  game.Enter();
  Spawn("{template: Launch/MessageCanvas}");
  vt_Main::Launch();
  // The second check must not count as another launch, or the count would pass three in the second
  // run.
  vt_Main::Launch();
  game.Step();
  const auto* prompt = Scenes::FindFirst<vt_Component>();
  return prompt ? prompt->object : nullptr;
}

TEST(VotePrompt, EveryThirdRunUntilAVoteAndAStoredZeroIsNoVote) {
  TestGame game;
  StoredSettings::SetInt(vt_Main::kVoteKey, 0);
  for (const bool opens : {false, false, true, false, false, true}) {
    EXPECT_EQ(MenuComesUp(game) != nullptr, opens);
    EXPECT_EQ(StoredSettings::GetInt(vt_Main::kLaunchesKey), opens ? 0 : vt_Main::Launches());
  }
  EXPECT_EQ(am_Stratum::Queue().back(),
            (am_Stratum::EventClass{"RateApp", am_Stratum::Types::Event, "Open", "event"}));
  ASSERT_TRUE(Tap(game, "Star3"));
  EXPECT_EQ(am_Stratum::Queue().back(),
            (am_Stratum::EventClass{"RateApp", am_Stratum::Types::Event, "Stars", "3"}));
  EXPECT_EQ(game.TimesLogged("Launch Review Flow"), 0);
  // Four runs are more than the three after which the prompt would otherwise be back.
  for (int run = 0; run < 4; ++run) EXPECT_FALSE(MenuComesUp(game));
}

TEST(VotePrompt, AStoreThatRefusesIsLoggedAndNoDialogOpens) {
  TestGame game;
  game.ExpectError("<vt_Main> [GetReviewFlow] Error requesting Review Flow");
  // With two launches on record, the one below is the third and opens the prompt.
  StoredSettings::SetInt(vt_Main::kLaunchesKey, 2);
  app().Provide<ReviewService>(std::make_shared<RefusingReviews>());
  game.Step();
  Spawn("{template: Launch/MessageCanvas}");
  vt_Main::Launch();
  game.Step(30);
  ASSERT_TRUE(Tap(game, "Star5"));
  EXPECT_EQ(game.TimesLogged("Launch Review Flow"), 1);
  EXPECT_EQ(game.TimesLogged("[ReviewFlowLaunched]"), 0) << "Without review info nothing is launched";
  ASSERT_TRUE(Tap(game, "Done"));
  game.Run(1);
  EXPECT_FALSE(Scenes::FindFirst<vt_Component>());
  EXPECT_TRUE(Scenes::FindFirst<vt_Component>(true)) << "It stays, out of the way";
}

}  // namespace
}  // namespace zv
