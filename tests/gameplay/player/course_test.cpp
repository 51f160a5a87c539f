/*
 * Flies an automatic pilot over whole courses, and then looks closely at surfing, the sliding
 * along steep ramps. A course is YAML that FlyCourse spawns in a new game, together with a player,
 * before the pilot follows the route through its pieces and reports how it ended. The surf tests
 * share a fixture that brings the player onto a ramp and keeps the forward key down.
 */
#include "gameplay/player/movement/surf_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/run/globals.hpp"
#include "support/keys.hpp"
#include "support/pilot.hpp"
#include "support/playground.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

using enum ControlScheme;

constexpr std::array kSchemes{joystickA, buttons, joystickB, joystickBCasual};

// One piece of each common kind, with small gaps. The teleport finds its target by the name Far,
// so the two must be changed together.
constexpr const char* kGentleCourse = R"(
children:
  - {template: Kit/KillPlane, position: [0, -8, 0]}
  - {template: Kit/Spawn, scale: [6, 1, 8]}
  - {template: Kit/Block, position: [0, 0, 8], scale: [5, 1, 5]}
  - {template: Kit/Block, position: [2, 0.5, 14], scale: [5, 1, 4]}
  - {template: Kit/Checkpoint, position: [6, 0.5, 20], scale: [5, 1, 5]}
  - {template: Kit/Disc, position: [12, 0, 22], scale: [5, 1, 5]}
  - {template: Kit/Lift, position: [18, 0, 22], scale: [4, 1, 4]}
  - {template: Kit/Block, position: [25, 3, 22], scale: [6, 1, 6]}
  - {template: Kit/Teleport, position: [31, 3, 22], scale: [4, 1, 4], with: {to: Far}}
  - {name: Far, template: Kit/Block, position: [0, 0, 60], scale: [6, 1, 8]}
  - {template: Kit/Ramp, position: [0, 0, 64], scale: [5, 2, 6]}
  - {template: Kit/Finish, position: [0, 2, 74], scale: [6, 1, 6]}
)";

// Four platforms move or turn, so the pilot has to time its jumps. Near the end a deadly bar as
// wide as the block it stands on leaves no way round, only over.
constexpr const char* kHardCourse = R"(
children:
  - {template: Kit/Deadly, position: [0, -8, 40], scale: [200, 1, 200]}
  - {template: Kit/Spawn, scale: [4, 1, 6]}
  - {template: Kit/Block, position: [0, 0, 6], scale: [1.2, 1, 1.2]}
  - {template: Kit/Block, position: [3, 0.8, 7], scale: [1.2, 1, 1.2]}
  - {template: Kit/Block, position: [3, 0.8, 12], scale: [3, 1, 3]}
  - {template: Kit/MovingPlatform, position: [3, 0.8, 17], scale: [2.5, 1, 2.5], with: {travel: [0, 0, 8], period: 6}}
  - {template: Kit/Block, position: [3, 0.8, 30], scale: [3, 1, 3]}
  - {template: Kit/MovingPlatform, position: [-3, 0.8, 35], scale: [2.5, 1, 2.5], with: {travel: [12, 0, 0]}}
  - {template: Kit/RotatingPlatform, position: [3, 0.8, 41], scale: [5, 1, 5]}
  - {template: Kit/MovingPlatform, position: [3, 0.8, 47], scale: [3, 1, 3], with: {travel: [0, 5, 0], period: 6}}
  - {template: Kit/Block, position: [3, 6, 56], scale: [3, 1, 12]}
  - {template: Kit/Deadly, position: [3, 6.5, 59], scale: [3, 0.5, 0.4]}
  - {template: Kit/Finish, position: [3, 5, 66], scale: [4, 1, 4]}
)";

// The first ridge lies 1.8 to one side of the middle line and the second 1.8 to the other, so the
// way changes sides between the ramps.
constexpr const char* kSurfCourse = R"(
children:
  - {template: Kit/KillPlane, position: [0, -25, 0]}
  - {template: Kit/Spawn, scale: [4, 1, 8]}
  - {template: Kit/SurfRamp, position: [-1.8, 1, 4.5], scale: [9, 6, 30], rotation: [5, 0, 0]}
  - {template: Kit/SurfRamp, position: [1.8, -3.5, 36], scale: [9, 6, 30], with: {line: -0.2}}
  - {template: Kit/Finish, position: [0, -9, 74], scale: [10, 1, 14]}
)";

// Each flight gets its own game, so deaths, checkpoints and platform phases do not carry over from
// one to the next.
FlightReport FlyCourse(const char* yaml, ControlScheme scheme, const PilotOptions& options = {}) {
  TestGame game;
  const Object* course = Spawn(yaml);
  SpawnPlayer(game, scheme);
  return Fly(game, RouteThrough(course), options);
}

TEST(CourseTest, ThePilotFinishesGentleAndSurfCoursesInEveryScheme) {
  for (const char* course : {kGentleCourse, kSurfCourse}) {
    for (const ControlScheme scheme : kSchemes) {
      const FlightReport report = FlyCourse(course, scheme);
      EXPECT_TRUE(report.finished) << static_cast<int>(scheme) << report;
    }
    // The keyboard alone must do as well as the full controls.
    const FlightReport report = FlyCourse(course, joystickB, {.keysOnly = true});
    EXPECT_TRUE(report.finished) << "keys" << report;
  }
}

TEST(CourseTest, ThePilotMastersSmallAndMovingPlatforms) {
  for (const bool keysOnly : {false, true}) {
    const FlightReport report = FlyCourse(kHardCourse, joystickB, {.keysOnly = keysOnly});
    EXPECT_TRUE(report.finished) << keysOnly << report;
  }
}

TEST(CourseTest, ThePilotSaysWhereItFell) {
  // The pieces are 4 deep with centres 12 apart, which leaves 8 units of air, too far for a jump
  // at the starting speed. The report has to name the piece that the pilot was heading for.
  const FlightReport report = FlyCourse(R"(children:
    - {template: Kit/Spawn, scale: [4, 1, 4]}
    - {name: Beyond, template: Kit/Finish, position: [0, 0, 12], scale: [4, 1, 4]})",
                                        joystickB);
  EXPECT_FALSE(report.arrived);
  EXPECT_TRUE(report.ending.starts_with("fell") && Contains(report.ending, "Beyond")) << report;
}

// Each test starts with the player already surfing and the w key still held. The game is declared
// first, so it exists before the constructor body spawns anything into it, and the two pointers
// refer to objects in its scene.
class SurfTest : public testing::Test {
 protected:
  SurfTest() {
    // Each side of a ridge 18 wide and 12 high runs 9 across and 12 up, 15 along the slope, so its
    // normal is 9 / 15 = 0.6 high. Other proportions would change the numbers expected below.
    Spawn("{template: Kit/SurfRamp, position: [-1, 0, -2], scale: [18, 12, 40]}");
    player = SpawnPlayer(game);
    surf = player->object->Get<sc_Controller>();
    InputQueue::KeyDown(Key::w);
    // An ASSERT cannot be used in a constructor, so a failure here is recorded and the test still
    // runs.
    EXPECT_TRUE(game.RunUntil([&] { return player->IsSurfing(); }));
  }

  TestGame game;
  VRelController* player;
  sc_Controller* surf;
};

TEST_F(SurfTest, GainsByTheRuleAndHandsTheSpeedBackAtTheEnd) {
  // A few frames pass first, so that the measured second holds steady surfing without the entry.
  game.Step(5);
  const float speed = surf->Acceleration;
  const float clock = GameManager::RecordTimer();
  game.Step(60);
  // The pull of 1 and a frame's gravity slide it down a slope whose normal is 0.6 high.
  const float sinking = (1 + 9.81f / 60) * (1 - 0.6f * 0.6f);
  // The sinking comes to 1.1635 * 0.64 = 0.745, so each frame adds 0.012 * 1.745 and 60 frames add
  // about 1.256.
  EXPECT_NEAR(surf->Acceleration - speed, 60 * 0.012f * (1 + sinking), 1e-2f);
  EXPECT_NEAR(surf->Rigid()->velocity.z, 0.6f * (5 + surf->Acceleration), 1e-2f);
  // The run's clock goes on while surfing, though the usual controller is not the one in charge.
  EXPECT_NEAR(GameManager::RecordTimer() - clock, 1, 1e-3f);

  ASSERT_TRUE(game.RunUntil([&] { return !player->IsSurfing(); }));
  // The ramp begins at -2 and is 40 long, so the player leaves it at its far end and not earlier.
  EXPECT_GT(player->object->Position().z, 38);
  game.Run(0.3);
  // The speed won on the ramp carries over into normal running.
  EXPECT_NEAR(player->speed, surf->Acceleration, 0.1f);
  // Both parts of the normal movement are back on, and the body no longer moves by physics.
  EXPECT_TRUE(player->Enabled() && player->player->Enabled() && surf->Rigid()->isKinematic);
}

TEST_F(SurfTest, StandsStillInAPauseAndEndsOnAReset) {
  game.Run(1);
  player->IsPaused(true);
  const Vec3 place = player->object->Position();
  game.Run(1);
  EXPECT_EQ(player->object->Position(), place);
  // A pause holds the surfer in place without ending the surf; the reset does end it and restores
  // the starting speed of 4.
  EXPECT_TRUE(player->IsSurfing());
  player->Reset();
  EXPECT_FALSE(player->IsSurfing());
  EXPECT_EQ(player->speed, 4);
}

TEST_F(SurfTest, DeadlyGroundKillsASurfer) {
  // The wall stands across the ramp and is large enough that the surfer cannot miss it.
  Spawn("{template: Kit/Deadly, position: [0, 9, 12], scale: [40, 40, 1]}");
  ASSERT_TRUE(game.RunUntil(Globals::Dead));
  // Death is noticed first, and the end of the surf and the reset of the speed are read two frames
  // later.
  game.Step(2);
  EXPECT_FALSE(player->IsSurfing());
  EXPECT_EQ(player->speed, 4);
}

}  // namespace
}  // namespace zv
