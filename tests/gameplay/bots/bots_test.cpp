#include "gameplay/bots/bot.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

/// Three pads in a row over deadly ground.
constexpr const char* kLane = R"(
children:
  - {name: Bots, BotsStrategyController: {blocksParent: Pads}}
  - {template: Kit/KillPlane, position: [0, -6, 0]}
  - name: Pads
    children:
      - {template: Kit/BotPad, position: [0, 0, 0], with: {block: 0}}
      - {template: Kit/BotPad, position: [0, 0, 5], with: {block: 1}}
      - {template: Kit/BotPad, position: [0, 0, 30], with: {block: 2}}
)";

ZuBotAI* SpawnBot(const std::string& with, Vec3 at = Vec3(0)) {
  Object* bot = Spawn(fmt::format("{{template: Kit/Bot, with: {}}}", with));
  bot->SetPosition(at);
  return bot->Get<ZuBotAI>();
}

TEST(Bots, JumpInFixedArcsTowardsTheBlocksAhead) {
  TestGame game;
  Spawn(kLane);
  ZuBotAI* bot = SpawnBot("{speed: 4, jump: 1.225, gain: 2}", {0, -0.3f, -1});
  game.Step(2);
  // From the first pad only the second lies within one jump's reach.
  const auto& jumps = bot->object->Get<StrafeContainer>()->availableBlocksInfos;
  ASSERT_FALSE(jumps.empty());
  for (const auto& jump : jumps)
    EXPECT_TRUE(jump.aceleration > 0 && jump.aceleration <= 2) << jump.aceleration;

  // 4.9 up, so 1.225 high, and down again a second later, on the second pad.
  const float start = -0.3f;
  float highest = start;
  int frames = 2;
  for (; bot->curblock != Vec2(0, 1) && frames < 120; ++frames) {
    game.Step();
    highest = std::max(highest, bot->object->Position().y);
  }
  EXPECT_NEAR(highest - start, 1.225f, 0.06f);
  EXPECT_NEAR(frames * kTestFrame, 1, 0.05f);
  EXPECT_NEAR(bot->object->Position().z, 5, 2.5f);

  // The third pad is far beyond any jump: with nothing in reach the bot keeps its speed and falls short.
  ASSERT_TRUE(game.RunUntil([&] { return bot->IsDead(); }, 5));
  EXPECT_LT(bot->object->Position().z, 27);
}

TEST(Bots, DieOnDeadlyGroundAndComeBackAtTheStartTwoSecondsLater) {
  TestGame game;
  Spawn("{template: Kit/Deadly, position: [0, -3, 0], scale: [40, 1, 40]}");
  ZuBotAI* bot = SpawnBot("{speed: 4, jump: 1.2, gain: 2}", {0, 0, 0});
  ASSERT_TRUE(game.RunUntil([&] { return bot->IsDead(); }, 3));
  const Vec3 fallen = bot->object->Position();
  game.Run(1.9);
  EXPECT_TRUE(bot->IsDead());
  EXPECT_EQ(bot->object->Position(), fallen);
  ASSERT_TRUE(game.RunUntil([&] { return !bot->IsDead(); }, 0.2));
  EXPECT_EQ(bot->object->Position(), Vec3(0));
}

// A robot of a shipped map gets from the start of its stretch to the end, falls, and comes back.
TEST(Bots, CrossTheirCourseOnTheShippedMaps) {
  for (const char* map : {"dune_temple", "neon_district"}) {
    SCOPED_TRACE(map);
    TestGame game;
    if (map == std::string_view("dune_temple")) {
      Scenes::Load(map);
    } else {
      Instantiate(LoadTemplate(map));
    }
    game.Step();
    const auto* course = FindInstance<BotsStrategyController>();
    ASSERT_TRUE(course);
    const auto& firstWay = course->strafeWays.at(0).strafeBlocks;
    ZuBotAI* bot = Scenes::FindAll<ZuBotAI>().at(0);
    const Vec3 start = bot->object->Position();

    int crossings = 0;
    int deaths = 0;
    bool wasDead = false;
    float furthest = 0;
    for (int frame = 0; frame < 60 * 90; ++frame) {
      game.Step();
      if (!bot->IsDead() && bot->curblock.x == 0) furthest = std::max(furthest, bot->curblock.y);
      if (bot->IsDead() && !wasDead) {
        ++deaths;
        crossings += furthest >= static_cast<float>(firstWay.size() - 1);
        furthest = 0;
      }
      if (!bot->IsDead() && wasDead) {
        EXPECT_LT(glm::distance(bot->object->Position(), start), 1);
      }
      wasDead = bot->IsDead();
    }
    EXPECT_GE(crossings, 2) << deaths << " deaths";
    std::cerr << map << " crossings " << crossings << " deaths " << deaths << "\n";
  }
}

}  // namespace
}  // namespace zv
