/*
 * Checks playback from the time within a clip up to whole bodies: wrapping, tracks that move
 * objects and fields, transitions between states, and arms that reach for a goal. The scenes are
 * stepped by known times, so the expected positions follow from the keys by simple arithmetic.
 * Later checks in a test build on the state the earlier ones left.
 */
#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

TEST(AnimationClip, WrapsTime) {
  using Wrap = AnimationClip::Wrap;
  // The last key makes the clip 2 seconds long. Loop turns 5 into 5 - 2 * 2 = 1 and -0.5 into 1.5.
  // Ping-pong repeats after 4 seconds, so 2.5 is on the way back at 4 - 2.5 = 1.5, and 4.5 is at
  // 0.5 again.
  const std::tuple<Wrap, float, float> cases[] = {{Wrap::once, 5, 2},           {Wrap::once, -1, 0},
                                                  {Wrap::loop, 5, 1},           {Wrap::loop, -0.5f, 1.5f},
                                                  {Wrap::pingPong, 2.5f, 1.5f}, {Wrap::pingPong, 4.5f, 0.5f}};
  AnimationClip clip;
  clip.tracks.emplace_back().keys = {{0, Vec4(0)}, {2, Vec4(1)}};
  for (const auto& [wrap, played, shown] : cases) {
    clip.wrap = wrap;
    EXPECT_FLOAT_EQ(clip.TimeAt(played), shown) << played;
  }
}

TEST(ClipPlayer, MovesObjectsAndFieldsAndReportsTheEnd) {
  TestGame game;
  // Announced before the spawn, as the clip has a track for a child that doesn't exist. The other
  // tracks must play on regardless.
  game.ExpectError("Can't animate scale of \"Missing\"");
  Object* door = Spawn(R"(
    ClipPlayer:
      onFinished: [Lamp.SetActive: false]
      clips:
        - name: open
          clip:
            tracks:
              - {property: position, ease: linear, keys: [[0, 0], [1, [4, 0, 0]]]}
              - {target: Lamp, property: MeshRenderer.tint, keys: [[0, "#000000"], [1, "#ff0000"]]}
              - {target: Missing, property: scale, keys: [[0, 1]]}
    children: [{name: Lamp, MeshRenderer: {}}]
  )");
  Object* lamp = door->Find("Lamp");
  // 0.25 seconds of a linear move from 0 to 4 gives x = 1.
  game.Step(5, 0.05f);
  EXPECT_NEAR(door->LocalPosition().x, 1, 1e-4);
  EXPECT_TRUE(lamp->ActiveSelf());

  door->Get<ClipPlayer>()->SetNormalizedTime("open", 0.9f);
  // From 0.9, another 0.15 seconds pass the end at 1. The last keys are held exactly, and
  // onFinished switches the lamp off.
  game.Step(3, 0.05f);
  EXPECT_EQ(door->LocalPosition().x, 4);
  EXPECT_EQ(lamp->Get<MeshRenderer>()->tint, (Color{1, 0, 0}));
  EXPECT_FALSE(lamp->ActiveSelf());
}

TEST(Animator, FollowsParametersAndFadesBackToRest) {
  TestGame game;
  // "cheer" has no `from` and can be entered from idle, as the end of the test does. Idle has no
  // clip, so the body goes back to its own position there.
  Object* body = Spawn(R"(
    position: [0, 1, 0]
    Animator:
      controller:
        states:
          - {name: idle}
          - {name: hop, clip: {tracks: [{property: position, keys: [[0, [0, 3, 0]], [1, [0, 3, 0]]]}]}}
          - {name: cheer}
        transitions:
          - {to: cheer, when: ["stars > 3", "!shy"]}
          - {from: [idle], to: hop, when: [jump], fade: 0.2}
          - {from: [hop], to: idle, after: 1, fade: 0.2}
  )");
  Animator& animator = *body->Get<Animator>();
  animator.SetTrigger("jump");
  // 0.1 of the 0.2 seconds of fading is half way from 1 to 3, so y is 2.
  game.Step(2, 0.05f);
  EXPECT_NEAR(body->LocalPosition().y, 2, 1e-4) << "half faded";
  // After 0.9 seconds in total, the hop's one second is not over yet.
  game.Run(0.8);
  EXPECT_EQ(animator.StateName(), "hop");
  // At 1.5 seconds the way back has faded out as well. Had the trigger stayed set, the body would
  // hop again.
  game.Run(0.6);
  EXPECT_EQ(animator.StateName(), "idle") << "a trigger works once";
  EXPECT_EQ(body->LocalPosition().y, 1);

  animator.SetInteger("stars", 5);
  // Both conditions have to hold: 5 is more than 3, but shy still blocks the change.
  animator.SetBool("shy", true);
  game.Step();
  EXPECT_EQ(animator.StateName(), "idle");
  animator.SetBool("shy", false);
  game.Step();
  EXPECT_EQ(animator.StateName(), "cheer");
}

TEST(Animator, ArmsReachTheirGoalsAndLetGo) {
  TestGame game;
  Object* body = Spawn(R"(
    Animator: {rightArm: {upper: Arm, lower: Elbow, end: Hand}}
    children:
      - {name: Arm, children: [{name: Elbow, position: [0, -1, 0], children: [{name: Hand, position: [0, -1, 0]}]}]}
  )");
  Limb& arm = body->Get<Animator>()->rightArm;
  // Two bones of length 1 reach 2 at most, so the goal at distance 9 is met by a straight arm
  // ending at 2. A goal 1.5 away makes the elbow bend. Weight 0 lets the arm hang again with the
  // hand at -2, although the row before had stretched it forward.
  const std::tuple<Vec3, float, Vec3> cases[] = {{{0.5f, 0.2f, 1}, 1, {0.5f, 0.2f, 1}},
                                                 {{0, -1.5f, 0}, 1, {0, -1.5f, 0}},
                                                 {{0, 0, 9}, 1, {0, 0, 2}},
                                                 {{0, 0, 1}, 0, {0, -2, 0}}};
  for (const auto& [goal, weight, reached] : cases) {
    arm.position = goal;
    arm.positionWeight = weight;
    game.Step();
    EXPECT_LT(glm::distance(arm.end->Position(), reached), 1e-3f) << goal.x << " " << goal.y << " " << goal.z;
  }
}

}  // namespace
}  // namespace zv
