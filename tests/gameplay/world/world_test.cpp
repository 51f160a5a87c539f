/*
 * Spawns small scenes from text inside a headless-style test game, advances it by frames and
 * checks the lighting, particles, texts and layout that the behaviours leave behind. The three
 * lighting tests build on one shared scene, whose loader is filled in by code and puts its data
 * into the global Lighting state when Load is called. They judge the outcome by pixels of a
 * captured picture, by the log and by files in the data folder. The last two tests reach their
 * objects by name, so the names in the scene text and in the lookups must agree.
 */
#include "foundation/util/json_manager.hpp"
#include "gameplay/world/lighting_scenario.hpp"
#include "gameplay/world/scene_behaviours.hpp"
#include "gameplay/world/screen_behaviours.hpp"
#include "support/screenshot.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

/// From above: a floor on the left, a loose block on the right.
constexpr const char* kLitScene = R"(
Environment: {probePositions: [[2, 0, 0]]}
ChangeLightmap:
  verbose: true
  SkyBox: {lightAbove: "#ffffff", sunStrength: 0}
  lightingScenariosData:
    rendererInfos: [{renderer: Floor, lightmapOffsetScale: [0.125, 0.125, 0.5, 0.5]}, {renderer: null}]
    lightProbes:
      - coefficients: [0, 0, 0, 0, 0, 0, 0, 0, 0,  0.5, 0.5, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0]
children:
  - {name: Eye, position: [0, 9, 0], rotation: [90, 0, 0], Camera: {orthographic: true, orthographicSize: 4}}
  - {name: Floor, position: [-2, 0, 0], StaticBatcher: {}, MeshRenderer: {materials: [{color: "#ffffff"}]}}
  - {name: Loose, position: [2, 0, 0], MeshRenderer: {materials: [{color: "#ffffff"}]}}
)";

// Needs a TestGame already alive. The lightmap is attached here, after spawning, and reaches the
// renderers only when the caller runs Load.
ChangeLightmap* SpawnLitScene() {
  auto* loader = Spawn(kLitScene)->Get<ChangeLightmap>();
  Bitmap redThenBlue(2, 1);
  redThenBlue.Set(0, 0, {1, 0, 0});
  redThenBlue.Set(1, 0, {0, 0, 1});
  // Smoothing is off so that a sample takes one texel whole; blending would mix blue into the red
  // the tests compare exactly.
  loader->lightingScenariosData.lightmaps = {
      std::make_shared<Texture>(redThenBlue, TextureOptions{.smooth = false})};
  return loader;
}

TEST(LightingScenario, LightsTheSceneAsLongAsItsOneLoaderLives) {
  TestGame game({.screenSize = {64, 64}});
  ChangeLightmap* loader = SpawnLitScene();
  // A second loader must give way to the first: after one frame its Ref is empty, and the instance
  // is still the first.
  const Ref<Object> second = Spawn("ChangeLightmap: {loadOnAwake: true, SkyBox: {sunStrength: 9}}");
  loader->Load("Night");
  game.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(ChangeLightmap::instance(), loader);
  EXPECT_EQ(loader->resourceFolder(), "Night");
  const Bitmap picture = Capture(game);
  // The view is 8 units across 64 pixels, so 8 pixels a unit: Floor at x = -2 lands on 32 - 16 =
  // 16, Loose at x = 2 on 48. Floor shows the red texel. Loose has no lightmap entry and takes the
  // probe, whose two green values of 0.5 add up to 1 on its upward face.
  EXPECT_EQ(picture.Get(16, 32), (Color{1, 0, 0}));
  EXPECT_EQ(picture.Get(48, 32), (Color{0, 1, 0}));
  EXPECT_EQ(game.TimesLogged("scenario"), 0);

  // A frame has passed since the first Load and Floor now belongs to a static batch, so this new
  // offset is refused with a message and the picture stays red.
  loader->lightingScenariosData.rendererInfos[0].lightmapOffsetScale = {0, 0, 1, 1};
  loader->Load();
  EXPECT_EQ(game.TimesLogged("Object Floor is part of static batch, skipping lightmap offset and scale."), 1);
  EXPECT_EQ(Capture(game).Get(16, 32), (Color{1, 0, 0}));

  loader->Destroy();
  game.Step();
  EXPECT_TRUE(Lighting::Lightmaps().empty() && Lighting::Probes().empty());
  EXPECT_EQ(Lighting::CurrentSky(), Sky());
}

TEST(LightingScenario, ShortArraysAreWarningsAndTheRestStillLoads) {
  TestGame game({.screenSize = {64, 64}});
  ChangeLightmap* loader = SpawnLitScene();
  auto& scenario = loader->lightingScenariosData;
  scenario.lightmapsMode = ChangeLightmap::LightmapsMode::directional;
  // Leaves 26 of the 27 coefficients, nine for each colour channel, which is enough to have the
  // probes refused while the lightmap still loads.
  scenario.lightProbes[0].coefficients.pop_back();
  loader->Load();
  EXPECT_EQ(game.TimesLogged("lightmapsDir has no entry 0"), 1);
  EXPECT_EQ(game.TimesLogged("Warning, error when trying to load lightprobes for scenario "), 1);
  EXPECT_EQ(Capture(game).Get(16, 32), (Color{1, 0, 0}));

  scenario.lightmapsDir = scenario.lightmapsShadow = scenario.lightmaps;
  loader->Load();
  EXPECT_GT(Capture(game).Get(16, 32).r, 0.9f);
}

TEST(LightingScenario, ItsJsonCopyStaysInTheDataFolder) {
  TestGame game;
  ChangeLightmap* loader = SpawnLitScene();
  const std::string folder = *ChangeLightmap::ResourcesDirectory(loader->resourceFolder());
  loader->CreateResourcesDirectory("LightMapData_1");
  loader->CreateResourcesDirectory("Other");
  EXPECT_TRUE(loader->CheckResourcesDirectoryExists("LightMapData_1"));
  EXPECT_FALSE(loader->CheckResourcesDirectoryExists("Other"));

  ASSERT_TRUE(loader->WriteJsonFile(folder, JsonManager::ToJson(loader->lightingScenariosData)));
  EXPECT_EQ(loader->absoluteName, game.DataDir() / "Resources/LightMapData_1/mapconfig.txt");
  // Emptied so that the probe found below can only have come from the file.
  loader->lightingScenariosData.lightProbes.clear();
  const auto& scenario = loader->LoadJsonData();
  EXPECT_EQ(scenario.lightProbes.at(0).coefficients.at(9), 0.5f);
  EXPECT_EQ(scenario.rendererInfos.at(0).renderer->object->name, "Floor");

  game.ExpectError("leads outside the data folder");
  const TempDir outside;
  EXPECT_FALSE(loader->WriteJsonFile(outside.Path() / "", "{}"));
  // Two steps up from Resources/LightMapData_1 reach the data folder itself; the third leaves it.
  EXPECT_FALSE(loader->WriteJsonFile(folder + "../../../", "{}"));
  // A refused folder leaves the one probe read before, while a folder that does not exist yields
  // empty data. The order matters, since the second case would leave nothing for the first to
  // keep.
  loader->m_resourceFolder = "../..";
  EXPECT_EQ(loader->LoadJsonData().lightProbes.size(), 1U);
  loader->m_resourceFolder = "Absent";
  EXPECT_TRUE(loader->LoadJsonData().lightProbes.empty());
}

TEST(SceneBehaviours, SpinSeekAndFireByTheFrame) {
  TestGame game;
  Object* root = Spawn(R"(
PatformDependedRenderer:
  events:
    - {android: [Once.ParticleSystem.Emit: 1], ios: [Once.ParticleSystem.Emit: 50]}
    - {renderMode: update, android: [Always.ParticleSystem.Emit: 1]}
children:
  - {name: Spinner, position: [0, 0, 5], RotatingScript: {yRotation: 2}}
  - name: Once
    rotation: [0, 90, 0]
    ParticleSystem: {rate: 0, speed: 0}
    ParticleSeekOptimized: {target: Spinner}
  - {name: Always, ParticleSystem: {rate: 0}}
)");
  game.Step(3, 0.1f);
  // 15 degrees over three frames of 0.1 s is 25 degrees a second for each unit of yRotation.
  EXPECT_NEAR(root->Find("Spinner")->Euler().y, 15, 1e-3f);
  // With a rate of 0, particles come only from the events: update mode emits one in each of the
  // three frames, the default mode one in all. A single particle in Once also shows that the
  // android list ran, not the ios one with its 50.
  EXPECT_EQ(root->Find("Always")->Get<ParticleSystem>()->Particles().size(), 3U);
  const auto once = root->Find("Once")->Get<ParticleSystem>()->Particles();
  ASSERT_EQ(once.size(), 1U);
  // Velocity is in the emitter's own space. Once is turned 90 degrees about y, so the Spinner,
  // ahead along world z, lies along its local -x; the pull has built up a speed of 3 from 0 in 0.3
  // s.
  EXPECT_LT(glm::distance(once[0].velocity, Vec3(-3, 0, 0)), 1e-3f);
}

TEST(ScreenBehaviours, FollowTextsAndDoubleThemselves) {
  TestGame game;
  Object* root = Spawn(R"(
Canvas: {}
Rect: {}
platformManager: {using_text: Title, descr_text: Body}
raceblock: {room_name: Title}
children:
  - {name: Title, Rect: {}, Text: {}}
  - {name: Body, Rect: {}, Text: {}}
  - {name: Amount, Rect: {}, Text: {}}
  - {name: Coin, Rect: {size: 9}, CoinMoving: {target_text: Amount, positions: [[1, 0, 0], [2, 0, 0], [3, 7, 0]]}}
  - {name: Arrow, Rect: {}, CoinMoving: {movtype: rotater}}
  - {name: Above, Rect: {size: 500, pos: [-200, 40]}}
  - {name: Tile, Rect: {anchor: top-right, size: [80, 60], pos: [-30, -20]}, UIDoubleSpawner: {spPoint: Above}}
)");
  // The number of characters picks the position, held within the list: three take the third place,
  // five also end at the third, and none gives the first. "é" is two bytes in UTF-8 but one
  // character, so it must give the first place, not the second.
  const std::vector<std::pair<const char*, Vec2>> places{
      {"123", {3, 7}}, {"é", {1, 0}}, {"", {1, 0}}, {"12345", {3, 7}}};
  for (const auto& [text, place] : places) {
    root->Find("Amount")->Get<Text>()->text = text;
    game.Step();
    EXPECT_EQ(root->Find("Coin")->Get<Rect>()->pos, place) << text;
  }
  EXPECT_EQ(root->Find("Title")->Get<Text>()->text, "Use Google Play Game Services");
  // Rotate reaches both movers, but only the one of type rotater is flipped.
  for (CoinMoving* mover : root->GetAllInChildren<CoinMoving>()) mover->Rotate();
  EXPECT_EQ(root->Find("Arrow")->LocalScale().y, -1);
  EXPECT_EQ(root->Find("Coin")->LocalScale().y, 1);

  auto* spawner = root->Find("Tile")->Get<UIDoubleSpawner>();
  // Repeated calls must not pile up copies: three leave a single child.
  for (int i = 0; i < 3; ++i) spawner->Spawn(true);
  game.Step();
  ASSERT_EQ(spawner->spPoint->ChildCount(), 1);
  const Area original = spawner->object->Get<Rect>()->ScreenArea();
  const Area copy = spawner->spPoint->Child(0)->Get<Rect>()->ScreenArea();
  // The copy hangs under a parent of another size and position, so screen corners are compared
  // rather than local rects.
  EXPECT_LT(glm::distance(copy.min, original.min) + glm::distance(copy.max, original.max), 0.01f);
  spawner->Spawn(false);
  game.Step();
  EXPECT_EQ(spawner->spPoint->ChildCount(), 0);
}

}  // namespace
}  // namespace zv
