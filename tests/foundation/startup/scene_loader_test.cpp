/*
 * Checks how the game starts, changes scenes and restarts. A loader runs its step groups one after
 * the other, reports a total progress and then loads the next scene, asking for hurried frames
 * while something moves. Objects handed to KeepAcrossScenes survive a scene change but not a
 * restart. The tests add empty target scenes, because a load needs something to find.
 */
#include "foundation/startup/scene_loader.hpp"

#include "engine/resources/resources.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/startup/keep_across_scenes.hpp"
#include "support/note_taker.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

void AddEmptyScene(const std::string& name) {
  Resources::Replace("scenes/" + name, ParseJson(R"({"objects":[]})"));
}

/// Of that many frames, how many asked for the next to follow at once.
int HurriedFrames(TestGame& game, int frames) {
  int hurried = 0;
  for (int i = 0; i < frames; ++i) {
    game.Step();
    hurried += app().NextFrameHurried() ? 1 : 0;
  }
  return hurried;
}

TEST(SceneLoader, RunsItsGroupsInTurnAndThenLoadsTheNextScene) {
  TestGame game;
  AddEmptyScene("Next");
  NoteTaker* notes = SpawnWithNotes(R"(
SceneLoader:
  loadingSceneName: Next
  onTotalProgressUpdateString: [self.Note]
  stepGroups:
    - {id: a, displayName: First, steps: [One, Two]}
    - {id: b, displayName: Second, steps: [Three]}
children:
  - {name: One, SceneLoadingStep: {onInitialize: [{self.Result: false}]}}
  - {name: Two, SceneLoadingStep: {}}
  - {name: Three, SceneLoadingStep: {onInitialize: [root.Note]}}
)");
  const auto step = [&](const char* name) { return notes->object->Find(name)->Get<SceneLoadingStep>(); };
  game.Step(2);
  // Drops the notes of the first two frames, so that the checks below start from a known point.
  notes->Take();
  game.Step();
  // The total is shared equally by the two groups, and a group by its steps. One is one step of
  // two in one group of two, so 1/2 * 1/2 = 0.25. Its result was false, and it counts as finished
  // all the same.
  EXPECT_EQ(notes->Take(), "First:0.25");
  // Full progress ends a step even without a result.
  step("Two")->SetProgress(1);
  game.Step(3);
  // The True comes from Three, whose start waits until the first group is done.
  EXPECT_EQ(notes->Take(), "First:0.5 True Second:0.5 Second:0.5");
  step("Three")->SetResult(true);
  game.Step();
  EXPECT_EQ(notes->Take(), "Second:1");
  ASSERT_TRUE(game.RunUntilScene("Next"));

  std::string reported;
  // LaunchStep records share one key and differ in their value, so the value is listed for them
  // and the key for the others.
  for (const auto& record : am_Stratum::Queue())
    reported += (record.key == "LaunchStep" ? record.value : record.key) + " ";
  EXPECT_EQ(reported, "Started StepLoaded_a StepLoaded_b StartLoadMenu LaunchTime ");
}

TEST(SceneLoader, HurriesTheNextFrameWhileItsStepsMoveButNotWhileOneWaits) {
  TestGame game;
  AddEmptyScene("Next");
  const Object* loader = SpawnWithNotes(R"(
SceneLoader:
  loadingSceneName: Next
  stepGroups:
    - {id: a, displayName: First, steps: [One]}
    - {id: b, displayName: Second, steps: [Two]}
children:
  - {name: One, SceneLoadingStep: {}}
  - {name: Two, SceneLoadingStep: {}}
)")
                             ->object;
  const auto step = [&](const char* name) { return loader->Find(name)->Get<SceneLoadingStep>(); };

  // A step that waits, for a retry a second later say, soon leaves the frames to the frame rate.
  EXPECT_GT(HurriedFrames(game, 10), 0);
  EXPECT_EQ(HurriedFrames(game, 60), 0);
  step("One")->SetProgress(0.5f);
  // Progress on a waiting step brings the hurry back at once.
  EXPECT_EQ(HurriedFrames(game, 1), 1);

  step("One")->SetResult(true);
  step("Two")->SetResult(true);
  EXPECT_EQ(HurriedFrames(game, 3), 3);
  // The run ends at the first frame that is not hurried or when the scene is there. The check
  // after it tells the two apart: the scene must arrive without one idle frame.
  ASSERT_TRUE(game.RunUntil([&] { return Scenes::IsLoaded("Next") || !app().NextFrameHurried(); }));
  EXPECT_TRUE(Scenes::IsLoaded("Next"));
}

TEST(KeptObjects, OutliveScenesButNotARestart) {
  TestGame game;
  AddEmptyScene("Chat");
  const Ref<Object> kept = Object::Create("Kept"), dropped = Object::Create("Dropped"),
                    loose = Object::Create("Loose");
  KeepAcrossScenes::Activate(kept);
  KeepAcrossScenes::Activate(dropped);
  KeepAcrossScenes::Destroy(dropped);
  // Destroy acts on kept objects only, so loose, which was never activated, lives on until the
  // scene is replaced.
  KeepAcrossScenes::Destroy(loose);
  game.Step();
  EXPECT_TRUE(loose && !dropped);
  Scenes::Load("Chat");
  game.Step();
  EXPECT_TRUE(kept && !loose);

  StatesBasedActionManager::SetConnectionProblems(true);
  // Restoring the connection restarts the game, which ends kept objects too and clears the flag
  // set above.
  ConnectionRestorer::Restore();
  game.Step(2);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(StatesBasedActionManager::ConnectionProblems());
}

}  // namespace
}  // namespace zv
