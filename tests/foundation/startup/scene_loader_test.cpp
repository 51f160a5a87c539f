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
  notes->Take();
  game.Step();
  EXPECT_EQ(notes->Take(), "First:0.25");
  step("Two")->SetProgress(1);
  game.Step(3);
  EXPECT_EQ(notes->Take(), "First:0.5 True Second:0.5 Second:0.5");
  step("Three")->SetResult(true);
  game.Step();
  EXPECT_EQ(notes->Take(), "Second:1");
  ASSERT_TRUE(game.RunUntilScene("Next"));

  std::string reported;
  for (const auto& record : am_Stratum::Queue())
    reported += (record.key == "LaunchStep" ? record.value : record.key) + " ";
  EXPECT_EQ(reported, "Started StepLoaded_a StepLoaded_b StartLoadMenu LaunchTime ");
}

TEST(KeptObjects, OutliveScenesButNotARestart) {
  TestGame game;
  AddEmptyScene("Chat");
  const Ref<Object> kept = Object::Create("Kept"), dropped = Object::Create("Dropped"),
                    loose = Object::Create("Loose");
  KeepAcrossScenes::Activate(kept);
  KeepAcrossScenes::Activate(dropped);
  KeepAcrossScenes::Destroy(dropped);
  KeepAcrossScenes::Destroy(loose);
  game.Step();
  EXPECT_TRUE(loose && !dropped);
  Scenes::Load("Chat");
  game.Step();
  EXPECT_TRUE(kept && !loose);

  StatesBasedActionManager::SetConnectionProblems(true);
  ConnectionRestorer::Restore();
  game.Step(2);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(StatesBasedActionManager::ConnectionProblems());
}

}  // namespace
}  // namespace zv
