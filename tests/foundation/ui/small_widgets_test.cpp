/*
 * Spawns small scenes, lets their widgets run for a few frames, and then reads what they did to
 * the objects they are wired to. The first test covers widgets that follow or copy something, the
 * second those that set up a neighbour as they start. The frames must pass before most checks,
 * since the widgets do their work in them.
 */
#include "engine/input/desktop.hpp"
#include "engine/ui/layouts.hpp"
#include "foundation/assets/icons.hpp"
#include "foundation/ui/rect_followers.hpp"
#include "foundation/ui/scene_starters.hpp"
#include "foundation/ui/text_tools.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

TEST(SmallWidgets, FollowWhatTheyAreWiredTo) {
  TestGame game;
  Object* screen = Spawn(R"(
    Canvas: {}
    children:
      - {name: Model, Rect: {size: [30, 40], pos: [5, 6]}, RectChangesListener: {onScaleChange: [Seen.Rect.pos]}}
      - {name: Seen, Rect: {}}
      - {name: Twin, SizeFilterPro: {anotherObject: Model, updateType: Loop}}
      - name: Column
        AspectFitter: {}
        AspectRatioController: {controllType: FromActiveChildCount, axis: Vertical, forceUpdate: true}
        children: [{}, {}, {active: false}]
      - {name: Code, Text: {text: "<b>ABC</b>"}, ClickTextToCopy: {}}
      - {name: Coin, Icon: {}, AutoIconGenerator: {iconPanel: self, icon: self, generateType: fromAtlas, iconName: soft}})");
  // The listener hands the new scale on as a position, so (2, 3, 1) arrives as (2, 3). Twin copies
  // the size, which scaling leaves at 30 by 40.
  screen->Find("Model")->SetLocalScale({2, 3, 1});
  game.Step(2);
  EXPECT_EQ(screen->Find("Seen")->Get<Rect>()->pos, Vec2(2, 3));
  EXPECT_EQ(screen->Find("Twin")->Get<Rect>()->size, Vec2(30, 40));
  // Two of the three children are active, which makes a vertical column 1 / 2 as wide as it is
  // high.
  EXPECT_EQ(screen->Find("Column")->Get<AspectFitter>()->ratio, 0.5f);
  // The markup tags stay out of the copied text.
  screen->Find("Code")->Send("Copy");
  EXPECT_EQ(Desktop::Clipboard(), "ABC");

  const Sprite& coin = *screen->Find("Coin")->Get<Image>()->sprite;
  EXPECT_TRUE(IconsLoader::SaveTexture2d(coin, game.DataDir() / "coin.png"));
  // The stroke follows each character rather than each byte, so é gets just one.
  EXPECT_EQ(RuntimeTextStyleChanging::StrikeThrough("é1"), "é\u03361\u0336");
}

TEST(SmallWidgets, SetOthersUpAsTheyStart) {
  TestGame game;
  Resources::Replace("Film", ParseJson(R"({"type": "VideoClip", "frameRate": 5})"));
  Object* root = Spawn(R"(
    scale: 2
    children:
      - {name: Eye, CameraScaler: {}}
      - {name: Sparks, ParticleSystem: {}, ParticleScaleManager: {particles: [self]}}
      - {name: Screen, VideoPlayer: {}, ResourceVideoLoader: {player: self}}
      - name: Lift
        ClipPlayer: {clips: [{name: rise, clip: {tracks: [{property: position, keys: [[0, 0], [1, 8]]}]}}]}
        AnimationsPropertiesController:
          animationProperties: [{controller: self, animName: rise, startTime: 0.5, speed: 0}])");
  root->Find("Screen")->Get<ResourceVideoLoader>()->Load("Film");
  game.Step(5);
  // Under a parent of scale 2, the camera cancels the scale while the particles take it over.
  EXPECT_EQ(root->Find("Eye")->WorldScale(), Vec3(1));
  EXPECT_EQ(root->Find("Sparks")->Get<ParticleSystem>()->startSizeMultiplier, Vec3(2));
  EXPECT_EQ(root->Find("Screen")->Get<VideoPlayer>()->clip->frameRate, 5);
  // A speed of 0 holds the clip at 0.5, halfway between 0 and 8.
  EXPECT_EQ(root->Find("Lift")->LocalPosition(), Vec3(4));
}

}  // namespace
}  // namespace zv
