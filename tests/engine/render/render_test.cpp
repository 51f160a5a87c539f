/*
 * Renders tiny scenes to bitmaps and compares single pixels, mostly with unlit colours so that the
 * expected value is known. Spawn and Block fill the current game, Capture draws it, and At turns a
 * place in the world into a pixel of the result. Around that core, meshes are checked by their
 * volume, bitmaps by their bytes, and particles and video by running game time. At relies on a
 * picture of 64 by 64 and a view 8 units high, so screen, texture and camera sizes have to change
 * together.
 */
#include <gmock/gmock.h>

#include <numbers>

#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/video_player.hpp"
#include "support/screenshot.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};
constexpr float kPi = std::numbers::pi_v<float>;

/// Sees x and y from -4 to 4, at 8 pixels a unit.
constexpr const char* kFlatCamera =
    R"({position: [0, 0, -10], Camera: {orthographic: true, orthographicSize: 4, clear: color, background: "#000000"}})";

TestSetup SmallScreen() {
  return {.screenSize = {64, 64}};
}

// The world's origin is at pixel (32, 32), and y is turned over because picture rows run
// downwards: (2, 2) reads pixel (48, 16).
Color At(const Bitmap& picture, Vec2 place) {
  return picture.Get(RoundToInt(32 + place.x * 8), RoundToInt(32 - place.y * 8));
}

// Unlit, so that a pixel shows the material's colour unchanged. A parent is passed to put the
// block into a static batch.
MeshRenderer* Block(Vec3 position, Color color, Object* parent = nullptr) {
  Object* object = Object::Create("Block", parent);
  object->SetPosition(position);
  auto* renderer = object->Add<MeshRenderer>();
  renderer->SetMaterial(0, std::make_shared<Material>(Material{.color = color, .unlit = true}));
  return renderer;
}

/// Right only for a closed surface whose triangles all face outwards.
float Volume(const Triangles& solid) {
  float sum = 0;
  for (std::size_t i = 0; i < solid.indices.size(); i += 3) {
    // Moving the corners by a fixed offset changes nothing for a closed surface, but it changes
    // the sum when a face is missing, even one in a plane through the origin.
    const auto corner = [&](int k) { return solid.vertices[solid.indices[i + k]].position + Vec3(1, 2, 3); };
    const Vec3 facing = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
    // The winding of the corners has to agree with the stored normal.
    EXPECT_GE(glm::dot(facing, solid.vertices[solid.indices[i]].normal), 0);
    // Adds the signed volume of the tetrahedron between the origin and this triangle. Faces turned
    // away from the origin add and the others subtract, which leaves the enclosed volume.
    sum += glm::dot(corner(0), facing) / 6;
  }
  return sum;
}

TEST(Shapes, AreClosedSolidsOfTheirSize) {
  // Volumes come from geometry. A bevel of 1 on a size of 2 leaves an octahedron, 4/3; the wedge
  // is half a unit cube, three times, mirrored, so 3. The torus has a tube of ten sides with area
  // 5 sin(pi/5), carried around a circle of radius 2. An outline of two points encloses nothing
  // and must give 0.
  const std::vector<std::pair<const char*, float>> cases{
      {"{size: [1, 2, 3], rotation: [10, 20, 30]}", 6},
      {"{taper: 0}", 1.0f / 3},
      {"{size: 2, bevel: 1}", 4.0f / 3},
      {"{shape: wedge, position: [2, 0, 0], mirror: true, repeat: 3, step: [0, 2, 0]}", 3},
      {"{shape: cylinder, size: [2, 1, 4], sides: 64}", 2 * kPi},
      {"{shape: cylinder, size: 2, sides: 64, taper: 0, flat: true}", 2 * kPi / 3},
      {"{shape: sphere, size: 2, sides: 64}", 4 * kPi / 3},
      {"{shape: capsule, size: [2, 4, 2], sides: 64}", 10 * kPi / 3},
      {"{shape: ring, size: [4, 1, 4], thickness: 1, sides: 64}", 3 * kPi},
      {"{shape: torus, size: [6, 2, 6], sides: 64}", 4 * kPi * 5 * std::sin(kPi / 5)},
      {"{shape: extrude, size: [1, 1, 2], outline: [[0, 0], [0, 3], [1, 3], [1, 1], [2, 1], [2, 0]]}", 8},
      {"{shape: extrude, outline: [[0, 0], [1, 1]]}", 0},
  };
  TestGame game;
  for (const auto& [yaml, volume] : cases) {
    SCOPED_TRACE(yaml);
    const auto mesh = BuildMesh(std::array{FromValue<Shape>(CookData(yaml))});
    // One percent leaves room for round shapes made of 64 flat sides. For the empty outline the
    // tolerance is 0 too.
    EXPECT_NEAR(Volume(mesh->Slots()[0]), volume, volume * 0.01f);
  }
}

TEST(Drawing, CamerasStackByDepthAndSeeOnlyTheirLayers) {
  TestGame game(SmallScreen());
  // Spawned first but drawn last, because depth sets the order. It clears only the depth buffer,
  // so the world's colours stay and its own layer covers them.
  Spawn(
      "{position: [0, 0, -10], Camera: {orthographic: true, orthographicSize: 4, clear: depth, depth: 1, "
      "layers: [5]}}");
  auto* world = Spawn(kFlatCamera)->Get<Camera>();
  world->skipLayers = {5, 6};
  Block({2, 2, 0}, kRed);
  Block({2, 2, 3}, kBlue);
  Block({-2, 2, 0}, kRed);
  // Lies behind the red block and still wins at (-2, 2), since the second camera starts with empty
  // depth.
  Block({-2, 2, 3}, kGreen)->object->layer = 5;
  // Layer 6 is skipped by one camera and not listed by the other, so nothing shows there.
  Block({0, -2, 0}, kGreen)->object->layer = 6;
  Block({2, -2, 0}, kBlue.WithAlpha(0.5f));
  Block({2, -2, 3}, kRed);

  for (const int quality : {0, 3}) {
    Quality::SetLevel(quality);
    const Bitmap picture = Capture(game);
    EXPECT_EQ(At(picture, {2, 2}), kRed);
    EXPECT_EQ(At(picture, {-2, 2}), kGreen);
    EXPECT_EQ(At(picture, {0, -2}), kBlack);
    // Half blue over red mixes to (0.5, 0, 0.5), provided that the transparent block is drawn
    // after the one behind it.
    EXPECT_LT(glm::distance(At(picture, {2, -2}).Rgb(), Vec3(0.5f, 0, 0.5f)), 0.01f);
  }
  EXPECT_EQ(Camera::Main(), world);
  // Screen y grows upwards here, unlike the rows that At reads: 32 - 2 * 8 = 16. The third number
  // is the distance from the camera.
  EXPECT_LT(glm::distance(world->WorldToScreen({2, -2, 0}), Vec3(48, 16, 10)), 1e-3f);
  world->orthographic = false;
  EXPECT_LT(glm::distance(world->ScreenToWorld(world->WorldToScreen({1, 2, 3})), Vec3(1, 2, 3)), 1e-3f);
}

TEST(Drawing, ThingsFadeIntoTheSkyBeforeTheFarClip) {
  TestGame game(SmallScreen());
  Spawn("Camera: {farClip: 50}");
  // One blue all over, with no clouds or sun, makes the sky's colour at the middle pixel known.
  Spawn(
      R"(Environment: {sky: {top: "#0000ff", horizon: "#0000ff", bottom: "#0000ff", clouds: "#00000000", sunSize: 0}})");
  Object* wall = Block({0, 0, 10}, kRed)->object;
  wall->SetLocalScale({8, 8, 0.1f});
  EXPECT_EQ(At(Capture(game), {0, 0}), kRed);
  // Still inside the far clip of 50, so the wall is drawn and the blue comes from fading, not from
  // clipping.
  wall->SetPosition({0, 0, 49.9f});
  EXPECT_GT(At(Capture(game), {0, 0}).b, 0.98f);
}

TEST(Drawing, ACamerasTextureStandsUprightInTheInterface) {
  TestGame game(SmallScreen());
  Spawn(R"(
children:
  - name: Eye
    position: [0, 0, -10]
    Camera: {orthographic: true, orthographicSize: 4, clear: color, textureSize: 64}
  - {name: Screen, Canvas: {}, Rect: {}, children: [{name: Preview, Rect: {}, Icon: {}, LivePicture: {camera: Eye}}]}
)");
  Block({-2, 2, 0}, kRed);
  game.Step(2);
  // A red block in one corner reveals a picture that is upside down or mirrored. The interface and
  // the texture itself are checked apart, as two flips could cancel out.
  EXPECT_EQ(At(Capture(game), {-2, 2}), kRed);
  const Bitmap& texture = Camera::All().front()->Target()->Pixels();
  EXPECT_EQ(At(texture, {-2, 2}), kRed);
  // No background is given, so places where nothing is drawn stay transparent.
  EXPECT_EQ(At(texture, {-2, -2}).a, 0);
}

TEST(Drawing, BatchedMeshesThatChangeLeaveTheirBatch) {
  TestGame game(SmallScreen());
  Spawn(kFlatCamera);
  Object* root = Spawn("StaticBatch: {}");
  std::vector<MeshRenderer*> blocks;
  for (int x = -3; x <= 3; x += 2) blocks.push_back(Block(Vec3(x, 0, 0), kRed, root));
  MeshRenderer* still = Block({0, -2, 0}, kRed, root);
  // This first capture draws the untouched batch, so that the changes below meet one that already
  // exists.
  EXPECT_EQ(At(Capture(game), {-3, 0}), kRed);
  EXPECT_TRUE(blocks[0]->IsStaticallyBatched());

  blocks[0]->object->SetPosition({-3, 2, 0});
  blocks[1]->object->SetActive(false);
  // After the next step this pointer refers to a destroyed object and must not be used again.
  blocks[2]->object->Destroy();
  blocks[3]->SetMaterial(0, std::make_shared<Material>(Material{.color = kGreen, .unlit = true}));
  game.Step();
  const Bitmap picture = Capture(game);
  for (const float x : {-3.0f, -1.0f, 1.0f}) EXPECT_EQ(At(picture, {x, 0}), kBlack) << x;
  EXPECT_EQ(At(picture, {-3, 2}), kRed);
  EXPECT_EQ(At(picture, {3, 0}), kGreen);
  EXPECT_EQ(At(picture, {0, -2}), kRed);
  // Neighbours that leave must not break up the batch for a block that didn't change.
  EXPECT_TRUE(still->IsStaticallyBatched());
}

TEST(Drawing, EdgesKeepTheirWidthOnAStretchedBlock) {
  // Draws the same block outside a batch and inside one, where the scale has to reach the edge
  // drawing by another way.
  for (const char* batch : {"null", "{}"}) {
    TestGame game(SmallScreen());
    Spawn(kFlatCamera);
    Spawn(fmt::format(R"(
StaticBatch: {}
scale: [8, 4, 1]
MeshRenderer: {{materials: [{{color: "#000000", unlit: true, edgeColor: "#ff0000", edgeWidth: 0.2}}]}}
)",
                      batch));
    const Bitmap picture = Capture(game);
    EXPECT_EQ(At(picture, {-4, 0}), kRed);
    EXPECT_EQ(At(picture, {0, 2}), kRed);
    // 1.5 in from the left side. An edge stretched with the block would be 8 * 0.2 = 1.6 wide and
    // still red here.
    EXPECT_EQ(At(picture, {-2.5f, 0}), kBlack);
  }
}

TEST(Drawing, EveryKindOfSurfaceShowsInSeveralGamesAtOnce) {
  const std::vector<std::string> things{
      "MeshRenderer: {materials: [{pattern: stripes, shine: 1, gridColor: '#ffffff'}]}",
      "MeshRenderer: {materials: [{pattern: checker, twoSided: true}]}",
      "MeshRenderer: {materials: [{pattern: dots, additive: true}]}",
      "MeshRenderer: {materials: [{pattern: camo}]}",
      "MeshRenderer: {materials: [{pattern: fade}]}",
      "MeshRenderer: {materials: [{pattern: waves}]}",
      "WorldText: {text: 'Ж I', size: 3}",
      "WorldSprite: {sprite: ui/play, height: 3}",
      "ParticleSystem: {prewarm: true, size: 1}",
  };
  // Both games live at the same time, so graphics state that one of them keeps must not be
  // mistaken for the other's.
  std::array<TestGame, 2> games{TestGame(SmallScreen()), TestGame(SmallScreen())};
  for (TestGame& game : games) {
    game.Enter();
    Spawn("{position: [0, 0, -5], Camera: {sky: {stars: 1}}}");
  }
  for (std::size_t i = 0; i < things.size(); ++i) {
    // Alternates, so that successive surfaces are drawn by different games.
    TestGame& game = games[i % 2];
    const Bitmap before = Capture(game);
    Object* thing = Spawn(things[i]);
    EXPECT_NE(Capture(game).pixels, before.pixels) << things[i];
    thing->SetActive(false);
    // Switching the thing off must bring back the earlier picture byte for byte, so drawing it may
    // leave no state behind.
    EXPECT_EQ(Capture(game).pixels, before.pixels) << things[i];
  }
}

TEST(Pictures, SurvivePngAndPartialUpdates) {
  TestGame game(SmallScreen());
  Bitmap bitmap(2, 2);
  bitmap.Set(1, 0, kRed);
  Bytes file = EncodePng(bitmap);
  EXPECT_EQ(DecodePng(file)->pixels, bitmap.pixels);
  EXPECT_EQ(PngSize(file), glm::ivec2(2, 2));
  // Blank pixels have zero alpha; encoded without alpha they come back as opaque black.
  EXPECT_EQ(DecodePng(EncodePng(bitmap, false))->Get(0, 0), kBlack);
  file.resize(file.size() / 2);
  EXPECT_FALSE(DecodePng(file));

  Spawn(kFlatCamera);
  MeshRenderer* block = Block({0, 0, 0}, {});
  block->parts = {{.size = Vec3(4)}};
  // Without smoothing each texel is a hard square of 2 by 2 units, so one pixel is enough to check
  // it.
  const auto texture = std::make_shared<Texture>(bitmap, TextureOptions{.smooth = false});
  block->materials[0]->texture = texture;
  EXPECT_EQ(At(Capture(game), {1, 1}), kRed);
  // The crop reaches far beyond the 2 by 2 bitmap. Its first pixel is the red one, which lands in
  // the lower left texel.
  texture->Update(0, 1, bitmap.Crop(1, 0, 5, 5));
  EXPECT_EQ(At(Capture(game), {-1, -1}), kRed);
}

TEST(Pictures, HalveDownToOnePixelAsMipmapsDo) {
  // Red, green and blue stripes with a white last column, which an odd width leaves out.
  Bitmap stripes(5, 3);
  for (int y = 0; y < 3; ++y) {
    // Integer division picks the colour: columns 0 and 1 are red, 2 and 3 green.
    for (int x = 0; x < 5; ++x) stripes.Set(x, y, x == 4 ? Color(1, 1, 1) : std::array{kRed, kGreen}[x / 2]);
  }
  const Bitmap half = stripes.Halved();
  ASSERT_EQ(glm::ivec2(half.width, half.height), glm::ivec2(2, 1));
  EXPECT_EQ(half.Get(0, 0), kRed);
  EXPECT_EQ(half.Get(1, 0), kGreen);

  const Bitmap pixel = half.Halved();
  ASSERT_EQ(glm::ivec2(pixel.width, pixel.height), glm::ivec2(1, 1));
  // Each channel is averaged and rounded up from the middle: (255 + 0) / 2 = 127.5 becomes 128.
  EXPECT_EQ(pixel.pixels, (Bytes{128, 128, 0, 255}));
  // A single pixel halves to itself, so a size doesn't reach zero.
  EXPECT_EQ(pixel.Halved().pixels, pixel.pixels);

  Bitmap column(1, 2);
  column.Set(0, 1, kBlue);
  // The width stays 1 while the height halves. Colour isn't weighted by alpha: blue beside a blank
  // pixel gives 128 and not 255.
  EXPECT_EQ(column.Halved().pixels, (Bytes{0, 0, 128, 128}));
}

TEST(Particles, AreEmittedOnTimeAndStayInTheirSpace) {
  TestGame game;
  Object* emitter = Spawn(
      "ParticleSystem: {loop: false, duration: 1, rate: 10, burst: 5, lifetime: 2, speed: 0, space: world, "
      "destroyWhenDone: true}");
  // A Ref turns false once its component is destroyed, which the last check relies on; a plain
  // pointer would dangle.
  const Ref<ParticleSystem> system = emitter->Get<ParticleSystem>();
  game.Step();
  EXPECT_EQ(system->Particles().size(), 5U);
  emitter->SetPosition({9, 0, 0});
  game.Run(1.5);
  // The burst of 5 plus 10 a second for one second make 15, and none is older than its lifetime of
  // 2 yet.
  EXPECT_NEAR(system->Particles().size(), 15, 1);
  // In world space, moving the emitter leaves earlier particles where they were born.
  EXPECT_EQ(system->Particles().front().position, Vec3(0));
  EXPECT_EQ(system->Particles().back().position, Vec3(9, 0, 0));
  system->Emit(10000);
  EXPECT_EQ(std::ssize(system->Particles()), system->maxParticles);
  // Longer than the lifetime of 2, so that the last particles die and the emitter removes its
  // object.
  game.Run(2.2);
  EXPECT_FALSE(system);
}

/// Serves the frames "film/0" to "film/2", each a pixel wider than the last.
class Film final : public ResourceSource {
 public:
  // The width of a picture tells which frame is showing. Any other name counts as missing, which
  // the end of the video test uses.
  std::optional<Bytes> Read(std::string_view file) const override {
    for (int frame = 0; frame < 3; ++frame) {
      if (file == fmt::format("film/{}.png", frame)) return EncodePng(Bitmap(frame + 1, 1));
    }
    return std::nullopt;
  }
  std::vector<std::string> Files() const override { return {}; }
};

TEST(Video, PlaysItsFramesLoopsAndStopsAtAMissingOne) {
  TestGame game;
  Resources::Mount(std::make_shared<Film>());
  auto* player =
      Spawn("VideoPlayer: {clip: {frames: [film/0, film/1, film/2], frameRate: 2}}")->Get<VideoPlayer>();
  std::vector<int> widths;
  for (int i = 0; i < 4; ++i) {
    // A frame lasts 0.5 seconds. Starting at 0.25 samples the middle of each, away from the
    // moments of change, and the fourth sample at 1.75 falls into the second round.
    game.Run(i == 0 ? 0.25 : 0.5);
    widths.push_back(player->Target()->Width());
  }
  EXPECT_THAT(widths, testing::ElementsAre(1, 2, 3, 1));

  game.ExpectError("film/9.png");
  player->clip = std::make_shared<VideoClip>(VideoClip{{"film/9"}});
  game.Run(0.5);
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace zv
