/*
 * Checks that the resources listed in a parameter asset are loaded, warmed up and pooled. The
 * fixture swaps in small resources under fixed names, and Preload then cooks the asset, spawns the
 * preloader and steps the game until the end event arrives. Tests that read controller or a pool
 * therefore have to call Preload first.
 */
#include "foundation/resources/preloader.hpp"

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

class PreloaderTest : public testing::Test {
 protected:
  PreloaderTest() {
    Resources::Replace("Spark", CookObject("{position: [0, 2, 0], rp_PoolItem: {path: Spark}}"));
    Resources::Replace("Smoke", CookObject("name: Smoke"));
    Resources::Replace("Paint", CookData("type: Material"));
  }

  /// Runs the preloader to its end, and gives the progress that it reported, in hundredths.
  std::vector<int> Preload(const std::string& entries) {
    Resources::Replace("ResourcesPreloader/ParametersAssetAndroid", CookData("PreloadResources: " + entries));
    controller = Spawn("template: Services/Preloader")->Get<rp_Controller>();
    std::vector<int> progress;
    bool ended = false;
    // Both handlers are connected after the spawn, so progress reported during the spawn itself
    // would not be collected.
    controller->ProgressEvents.Connect(controller,
                                       [&](float value) { progress.push_back(RoundToInt(value * 100)); });
    controller->EndEvents.Connect(controller, [&](bool) { ended = true; });
    EXPECT_TRUE(game.RunUntil([&] { return ended; }));
    return progress;
  }

  TestGame game;
  rp_Controller* controller = nullptr;
};

TEST_F(PreloaderTest, LoadsOnceAndAnswersOnlyForWhatExists) {
  std::vector<std::shared_ptr<AudioClip>> answers;
  const auto keep = [&](std::shared_ptr<AudioClip> clip) { answers.push_back(clip); };
  rp_Main::LoadAsync<AudioClip>("audio/coin", keep);
  rp_Main::LoadAsync<AudioClip>("audio/unsung", keep);
  // An asynchronous load answers in a later frame, not inside the call.
  EXPECT_TRUE(answers.empty());
  game.Step(5);
  // No frame follows this request, so a clip that is already loaded has to answer inside the call.
  // The missing clip adds no answer, which leaves two for three requests.
  rp_Main::LoadAsync<AudioClip>("audio/coin", keep);
  EXPECT_THAT(answers, testing::ElementsAre(testing::NotNull(), Resources::Load<AudioClip>("audio/coin")));
  EXPECT_EQ(rp_Main::Load<Object>("audio/coin"), nullptr);
  EXPECT_FALSE(rp_Main::Load("audio/unsung"));
}

TEST_F(PreloaderTest, WarmsUpEachKindAndGoesOnPastAMissingEntry) {
  game.ExpectError("<rp_Controller> [Loading] Asset not found.");
  // Each of the four entries ends one hundredth short of its quarter, as in 25 - 1 = 24 and 50 - 1
  // = 49, and 100 comes last. The missing entry still moves the progress on.
  EXPECT_THAT(
      Preload("[{resource: Smoke, OnStart: true}, {resource: Missing, OnStart: true},"
              " {resource: Paint, OnStart: true}, {resource: Spark, OnStart: true, preloadCount: 4}]"),
      testing::ElementsAre(24, 49, 74, 99, 100));
  EXPECT_EQ(controller->mRenderer->materials.at(0).Shared(), rp_Main::Load<Material>("Paint"));
  EXPECT_EQ(controller->object->Find("Smoke"), nullptr);
  EXPECT_EQ(controller->object->ChildCount(), 4 + 1);
  EXPECT_EQ(controller->object->Subtree(false).size(), 1u);
}

TEST_F(PreloaderTest, APoolReusesGrowsAndIsRefilled) {
  Preload("[{resource: Spark, OnStart: true, preloadCount: 2}]");
  const Object* spark = rp_Main::Load<Object>("Spark");
  const rp_Main::Pool& pool = rp_Main::ObjectsPulling().at(spark);
  Object* holder = Object::Create("Holder");
  const Ref<Object> first = rp_Main::Instantiate(spark, holder);
  Object* second = rp_Main::Instantiate(spark, Vec3(5, 0, 0));
  Object* third = rp_Main::Instantiate(spark, holder);
  // Two copies were preloaded, so the third request finds none free and the pool grows at its end.
  EXPECT_THAT(pool, testing::ElementsAre(first, second, third));
  EXPECT_EQ(first->LocalPosition(), Vec3(0, 2, 0));
  EXPECT_EQ(second->Position(), Vec3(5, 0, 0));
  EXPECT_EQ(second->SceneName(), holder->SceneName());

  game.Step();
  // The first copy goes back to the pool, inactive, and has to leave the holder before the holder
  // is destroyed. The third is still the holder's child and goes with it, while FullDestroy takes
  // the second out for good.
  rp_Main::Destroy(first);
  rp_Main::FullDestroy("Spark", second);
  holder->Destroy();
  game.Step();
  ASSERT_THAT(pool, testing::ElementsAre(first));
  EXPECT_FALSE(first->ActiveSelf());

  Spawn("rp_PoolChecker: {}");
  game.Step(3);
  // The checker brings the pool from one copy back up to its preloadCount of 2.
  EXPECT_EQ(pool.size(), 2u);
}

}  // namespace
}  // namespace zv
