/*
 * Drives a CharacterBody through small built scenes and checks where its feet end up. Most tests
 * call Move directly, with a little downward motion in each call to keep the walker on the ground,
 * so distances follow from the number of moves times the motion. Trigger events and the rigid body
 * need game steps as well. Resting positions include kSkin, the gap that is kept between body and
 * surface.
 */
#include "engine/physics/body.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

// Records contacts for later checks. The y of a normal is 1 on a level floor and near 0 at a wall,
// so the minimum tells whether a wall was touched; a test resets it to 1 before each run.
class Ear : public Component, public ContactListener, public TriggerListener {
 public:
  void OnContact(const Contact& contact) override { lowestNormal = std::min(lowestNormal, contact.normal.y); }
  void OnTriggerEnter(Collider& other) override { heard += "+" + other.object->name; }
  void OnTriggerExit(Collider& other) override { heard += "-" + other.object->name; }

  float lowestNormal = 1;
  std::string heard;
};

class PhysicsTest : public testing::Test {
 protected:
  static Object* Box(Vec3 position, Vec3 size, Vec3 euler = {}) {
    Object* box = Object::Create("box");
    box->SetPosition(position);
    box->SetEuler(euler);
    box->Add<BoxCollider>()->size = size;
    return box;
  }
  void Floor() { Box({0, -0.5f, 0}, {200, 1, 200}); }
  void Walk(Vec3 motion, int moves) {
    for (int i = 0; i < moves; ++i) body->Move(motion);
  }
  Vec3 Feet() const { return walker->Position(); }

  // Must stay the first member: the spawned objects below need a running game, and members are
  // initialised in the order of their declaration.
  TestGame game;
  Object* walker = Spawn(
      "{name: walker, position: [0, 0.01, 0], "
      "CharacterBody: {radius: 0.4, height: 1.8, center: [0, 0.9, 0]}}");
  CharacterBody* body = walker->Get<CharacterBody>();
  Ear* ear = walker->Add<Ear>();
};

TEST_F(PhysicsTest, CrossesSeamsInFloorsAndWallsWithoutCatching) {
  for (const float stride : {0.013f, 0.0667f, 0.5f}) {
    // Gives each stride a course of its own, at x = 26, 133.4 and 1000.
    const Vec3 origin{stride * 2000, 300, 0};  // Far out, where floats are coarse.
    for (int i = 0; i < 30; ++i) {
      Box(origin + Vec3(0, -0.5f, i), {4, 1, 1});
      // The wall's near face is at 0.91 - 0.5 = 0.41, just beyond the walker's radius of 0.4, so
      // the sideways 0.05 in each move presses against it.
      Box(origin + Vec3(0.91f, 1, i), {1, 2, 1});
    }
    walker->SetPosition(origin + kUp * kSkin);
    // The course reaches z = 29.5, so the walk ends before the floor does. A walker that catches
    // fails an assertion, which also ends the loop.
    while (Feet().z < 25) {
      const Vec3 before = Feet();
      body->Move({0.05f, -0.09f, stride});
      ASSERT_TRUE(body->Grounded());
      ASSERT_LT(glm::distance(Feet(), before + kForward * stride), 1e-3f) << stride << " at " << before.z;
    }
  }
}

TEST_F(PhysicsTest, RestsInInsideCorners) {
  Floor();
  for (const float angle : {20.0f, 45.0f, 70.0f}) {
    const Vec3 origin{angle, 0, 0};
    // The two walls cross 3 ahead of the origin and form a wedge that narrows towards the walker's
    // goal.
    for (const float side : {-1.0f, 1.0f}) Box(origin + kForward * 3.0f, {0.2f, 6, 12}, {0, side * angle, 0});
    // Starts off the middle line, so that one wall is met before the other.
    walker->SetPosition(origin + Vec3(0.1f, kSkin, 0));
    // 60 moves of 0.1 would cover 6, enough to reach the corner. From then on the same push must
    // not make the body tremble.
    Walk({0, -0.09f, 0.1f}, 60);
    const Vec3 rest = Feet();
    for (int i = 0; i < 30; ++i) {
      body->Move({0, -0.09f, 0.1f});
      ASSERT_LT(glm::distance(Feet(), rest), 1e-4f) << angle;
      ASSERT_TRUE(body->Grounded());
    }
  }
}

TEST_F(PhysicsTest, NeverPassesThroughAThinWall) {
  // One move covers about 1.67, many times the wall's thickness of 0.1, so testing only the end
  // position would miss it.
  Box({0, 0, 5}, {400, 400, 0.1f});
  Spawn(
      "{position: [0, 0, -5], MeshCollider: {vertices: [[-99, -99, 0], [99, -99, 0], [0, 99, 0]], "
      "triangles: [0, 1, 2]}}");
  Walk(Vec3(0.3f, 0.1f, 100.0f / 60), 20);
  EXPECT_NEAR(Feet().z, 4.95f - 0.4f - kSkin, 1e-3f);
  // The sideways part survives the collision: 20 * 0.3 = 6.
  EXPECT_NEAR(Feet().x, 6, 1e-2f) << "it slides along";
  EXPECT_FALSE(body->Grounded());
  // Now backwards at twice the speed, against a single triangle with no thickness at all.
  Walk(Vec3(0, 0, -100.0f / 30), 20);
  EXPECT_NEAR(Feet().z, -5 + 0.4f + kSkin, 1e-3f);
}

TEST_F(PhysicsTest, TakesRampsAtFullSpeedAndStandsOnThem) {
  Floor();
  // The ramp climbs 2 between z = 1 and z = 5, where the block's top takes over at the same
  // height.
  Spawn("{position: [0, 1, 3], RampCollider: {size: [4, 2, 4]}}");
  Box({0, 1, 7}, {4, 2, 4});
  Walk({0, -0.09f, 0.1f}, 30);
  const Vec3 midway = Feet();
  // Pressing straight down on the slope must not make the body creep.
  Walk({0, -0.09f, 0}, 30);
  EXPECT_LT(glm::distance(Feet(), midway), 1e-4f);
  for (int i = 0; i < 40; ++i) {
    body->Move({0, -0.09f, 0.1f});
    ASSERT_TRUE(body->Grounded());
  }
  // 70 moves of 0.1 give z = 7, so the climb costs no forward speed.
  EXPECT_LT(glm::distance(Feet(), Vec3(0, 2 + kSkin, 7)), 5e-3f);
}

TEST_F(PhysicsTest, StepsOntoLowLedgesOnly) {
  Floor();
  for (const auto& [height, climbs] :
       {std::pair(0.05f, true), {0.15f, true}, {0.29f, true}, {0.35f, false}}) {
    // Spreads the ledges out along x, at 5, 15, 29 and 35, so that one run can't touch another's.
    const Vec3 origin{height * 100, 0, 0};
    Box(origin + Vec3(0, height / 2, 3), {2, height, 4});
    walker->SetPosition(origin + kUp * kSkin);
    ear->lowestNormal = 1;
    Walk({0, -0.09f, 0.05f}, 60);
    EXPECT_NEAR(Feet().y, (climbs ? height : 0) + kSkin, 3e-3f) << height;
    EXPECT_EQ(Feet().z > 2.99f, climbs) << height;
    EXPECT_EQ(ear->lowestNormal > 0.25f, climbs) << "only a step that stops it is a wall: " << height;
  }
}

TEST_F(PhysicsTest, SlidesOffSteepSlopesAndCannotClimbThem) {
  // Rises 40 over a depth of 20, about 63 degrees, which is too steep to stand on although the
  // walk pushes uphill.
  Spawn("{RampCollider: {size: [40, 40, 20]}}");
  walker->SetPosition({0, 0.6f, 0});
  Walk({0, -0.09f, 0.2f}, 30);
  EXPECT_LT(Feet().y, -1);
  EXPECT_FALSE(body->Grounded());
}

TEST_F(PhysicsTest, IsPushedOutOfWhatMovesIntoIt) {
  Object* lift = Box({0, -2, 0}, {8, 4, 8});
  for (const float top : {0.05f, 0.9f}) {
    // The box is 4 high, so its top lands at the given height. The second time it swallows about
    // half of the walker, and a single move must bring it out on top.
    lift->SetPosition({0, top - 2, 0});
    body->Move({0, -0.09f, 0});
    EXPECT_NEAR(Feet().y, top + kSkin, 1e-3f);
    EXPECT_TRUE(body->Grounded());
  }
}

TEST_F(PhysicsTest, TriggersTellBothSidesOnceAndBlockNothing) {
  Ear* gate = Spawn("{name: gate, position: [0, 1, 2], BoxCollider: {isTrigger: true}}")->Add<Ear>();
  Spawn("{name: rival, position: [0, 1, 4], CharacterBody: {}}");
  walker->Add<CapsuleCollider>();
  for (int i = 0; i < 60; ++i) {
    body->Move({0, 0, 0.1f});
    game.Step();
  }
  // 60 * 0.1 = 6: neither the trigger at 2 nor the other character at 4 held the walker up.
  EXPECT_NEAR(Feet().z, 6, 1e-3f);
  EXPECT_EQ(ear->heard, "+gate-gate");
  EXPECT_EQ(gate->heard, "+walker-walker");
}

TEST_F(PhysicsTest, ARigidBodyFallsAndSlidesOn) {
  Floor();
  Object* ball =
      Spawn("{position: [5, 2, 0], CapsuleCollider: {height: 1}, RigidBody: {velocity: [0, 0, 2]}}");
  game.Step(120);
  // 120 steps make two seconds, so z = 2 * 2 = 4, and the centre rests at half the capsule's
  // height. The fall ends without taking any speed from the slide.
  EXPECT_LT(glm::distance(ball->Position(), Vec3(5, 0.5f + kSkin, 4)), 1e-2f);
  EXPECT_LT(glm::distance(ball->Get<RigidBody>()->velocity, Vec3(0, 0, 2)), 1e-4f);
}

TEST_F(PhysicsTest, ThePointProbeFollowsRotation) {
  Object* bar = Spawn("{position: [100, 100, 0], rotation: [0, 0, 90], BoxCollider2D: {size: [40, 4]}}");
  EXPECT_EQ(BoxCollider2D::Probe({100, 115}), bar->Get<BoxCollider2D>());
  // This point would be inside the bar if its quarter turn were ignored.
  EXPECT_EQ(BoxCollider2D::Probe({115, 100}), nullptr);
}

}  // namespace
}  // namespace zv
