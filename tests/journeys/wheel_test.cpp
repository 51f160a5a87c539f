/*
 * Spins the fortune wheel behind its rewarded advertisement and compares what the player gains
 * with what the segment at the needle displays. Wealth and PromisedPrize return their three
 * numbers in the same order, so a gain is the difference of two Wealth readings and can be
 * compared with the promise directly. Spin watches the advertisement to the end and returns with
 * the wheel turning; the caller then waits for isRotate to fall before reading the prize. The
 * wheel's cooldown is checked through its label and button, across a restart and through a lost
 * connection.
 */
#include "economy/ads/ads_main.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/currencies.hpp"
#include "economy/shop/fortune_wheel.hpp"
#include "engine/render/video_player.hpp"
#include "foundation/events/state_flags.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

/// Coins, knife cases and glove cases.
glm::ivec3 Wealth() {
  return {CurrencyMain::GetCurrency(CostType::soft), CustomizationMain::ItemCount("knife_case"),
          CustomizationMain::ItemCount("gloves_case_1")};
}

/// What the segment nearest to the needle promises in its picture and its number, as a player reads them.
glm::ivec3 PromisedPrize(const RouletteScript& wheel) {
  // Picks the segment whose picture lies closest to the needle in world space, so the answer
  // follows the wheel's actual angle and not a computed index.
  const Vec3 needle = wheel.object->Find("Needle")->Position();
  const Object* segment = std::ranges::min(wheel.wheel_tr->object->Children(), {}, [&](const Object* each) {
    return glm::distance(each->Find("Picture")->Position(), needle);
  });
  const std::string picture = segment->Find("Picture")->Get<Icon>()->sprite.Path();
  // The label reads like "×3"; without the sign it parses to 3. A text without a number counts as
  // 0, which stands for a segment that pays nothing.
  const int amount = ParseInt(ReplaceAll(segment->Find("Amount")->Get<Text>()->text, "×", "")).value_or(0);
  if (Contains(picture, "knife_case")) return {0, amount, 0};
  if (Contains(picture, "gloves_case")) return {0, 0, amount};
  return {amount, 0, 0};
}

bool OpenWheel(TestGame& game) {
  return LaunchToMenu(game) && game.RunUntil(AdsMain::RewardedIsReady) && Tap(game, "WheelButton");
}

// Expects the wheel to be open. The callback runs while the advertisement is still on screen and
// cannot be closed, which lets a test change the world in the middle of it.
RouletteScript& Spin(TestGame& game, const std::function<void()>& whileWatching = {}) {
  auto& wheel = *Scenes::FindFirst<RouletteScript>();
  EXPECT_TRUE(game.RunUntil(AdsMain::RewardedIsReady));
  Tap(game, "SpinButton");
  // Ten steps of 0.25 s put the advertisement at 2.5 s, too early to close. The eleven steps
  // further down bring it to 5.25 s, when CloseAd works.
  game.Step(10, 0.25f);
  Screenshot(game, "ad_rewarded.png");
  EXPECT_GE(Scenes::Find("Film")->Get<VideoPlayer>()->ShownFrame(), 0) << "the card plays its film";
  EXPECT_FALSE(CanTap(game, "CloseAd"));
  if (whileWatching) whileWatching();
  game.Step(11, 0.25f);
  Tap(game, "CloseAd");
  EXPECT_TRUE(game.RunUntil([&] { return wheel.isRotate; }));
  return wheel;
}

TEST(WheelJourney, ASpinPaysWhatThePointerShowsAndItsCooldownOutlastsARestart) {
  TestGame game;
  ASSERT_TRUE(OpenWheel(game));
  game.Run(0.3);
  Screenshot(game, "wheel_ready.png");

  // An advertisement that is skipped spins nothing and costs nothing.
  Tap(game, "SpinButton");
  Tap(game, "SkipAd");
  game.Step(5);
  EXPECT_TRUE(Shows(game, "Video wasnt loaded :("));
  game.Run(0.5);
  Screenshot(game, "wheel_no_video.png");
  ClosePopUps(game);

  glm::ivec3 won{0};
  // A segment can pay nothing, and such a spin leaves the button usable, so spin again until
  // something is won. The cooldown checked below needs a spin that paid.
  while (won == glm::ivec3(0)) {
    const glm::ivec3 before = Wealth();
    RouletteScript& wheel = Spin(game);
    // Neither the back key nor the exits may leave the wheel while it turns, or the prize would be
    // decided with the screen gone.
    Press(game, Key::escape);
    for (const char* exit : {"LeaveWheel", "TopBar/Back", "SettingsButton"}) EXPECT_FALSE(CanTap(game, exit));
    ASSERT_TRUE(game.RunUntil([&] { return !wheel.isRotate; }));
    won = Wealth() - before;
    ASSERT_EQ(won, PromisedPrize(wheel));
    game.Run(0.5);
    Screenshot(game, "wheel_prize.png");
    ClosePopUps(game);
  }
  Screenshot(game, "wheel_waiting.png");
  Tap(game, "LeaveWheel");
  game.Step(3);
  EXPECT_TRUE(CanTap(game, "WheelButton"));

  const glm::ivec3 wealth = Wealth();
  // Moves the clock on by 3 h 58 min, or 14,280 s. Of a four-hour cooldown just under two minutes
  // are left, hence a label that starts with "00:01:".
  game.DeviceClock().Advance(3 * 3600 + 58 * 60);
  game.Restart();
  ASSERT_TRUE(OpenWheel(game));
  game.Step(3);
  EXPECT_EQ(Wealth(), wealth);
  EXPECT_FALSE(CanTap(game, "SpinButton"));
  EXPECT_TRUE(TextOf(game, "WaitTime").starts_with("00:01:")) << TextOf(game, "WaitTime");
  // 500 steps of 0.25 s make 125 s, which outlasts the remaining two minutes.
  game.Step(500, 0.25f);
  EXPECT_TRUE(CanTap(game, "SpinButton"));

  StatesBasedActionManager::SetConnectionProblems(true);
  game.Step();
  EXPECT_EQ(TextOf(game, "WaitTime"), "No connection");
}

TEST(WheelJourney, EverySegmentKeepsItsPromiseAndABorderIsLeftBehind) {
  TestGame game;
  ASSERT_TRUE(OpenWheel(game));
  game.Run(0.3);
  RouletteScript& wheel = *Scenes::FindFirst<RouletteScript>();
  for (int border = 0; border < 10; ++border) {
    // Written anew in each pass, so that the time stored by the previous spin does not carry over.
    SavingStorage::Save(SaveContainer{"RouletteLastSpined", RouletteScript::ServerTime().ToString()});
    const glm::ivec3 before = Wealth();
    // The borders lie 36 degrees apart, beginning half a segment in: border 0 is at 18 degrees,
    // border 1 at 54 and border 9 at 342.
    wheel.wheel_tr->object->SetLocalEuler({0, 0, 18 + 36.0f * static_cast<float>(border)});
    // Starting the turn with no speed left makes the wheel settle right where it was placed,
    // without an advertisement. The promise is read after it stops, because the wheel may move off
    // the border first.
    wheel.rotationSpeed = 0;
    wheel.isRotate = true;
    ASSERT_TRUE(game.RunUntil([&] { return !wheel.isRotate; }));
    const glm::ivec3 promised = PromisedPrize(wheel);
    EXPECT_EQ(Wealth() - before, promised);
    EXPECT_EQ(wheel.spin_btn->interactable, promised == glm::ivec3(0));
    ClosePopUps(game);
  }
}

TEST(WheelJourney, ASpinWhoseAdvertisementEndsWithoutAConnectionStillStartsTheCooldown) {
  TestGame game;
  ASSERT_TRUE(OpenWheel(game));
  game.Run(0.3);
  RouletteScript& wheel = Spin(game, [] { StatesBasedActionManager::SetConnectionProblems(true); });
  ASSERT_TRUE(game.RunUntil([&] { return !wheel.isRotate; }));
  // The connection must be back before the label is read, since without one it says "No
  // connection" and not the time left.
  StatesBasedActionManager::SetConnectionProblems(false);
  ClosePopUps(game);
  game.Step();
  EXPECT_FALSE(CanTap(game, "SpinButton"));
  // "03:5" matches 3 h 50 min to 3 h 59 min, so the cooldown has just begun.
  EXPECT_TRUE(TextOf(game, "WaitTime").starts_with("03:5")) << TextOf(game, "WaitTime");
}

}  // namespace
}  // namespace zv
