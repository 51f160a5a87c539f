/*
 * Checks which tutorial step the game asks for, how skipped steps are remembered and which scene
 * blocks show for the current step. The steps come from a settings resource that a helper cooks
 * from YAML, and TutorialManager picks among them by trigger, rank, priority and the keys stored
 * as skipped. The current key and the micro step together form a text such as basics_0, in which
 * blocks look for their own keys. All of this is reached through static calls, so the tests start
 * from a fresh TestGame.
 */
#include "progression/tutorial/tutorial.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/events/state_flags.hpp"
#include "progression/rank/ranks.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using Step = TutorialSettings::TutorialStep;
using Trigger = TutorialSettings::StepActivationTrigger;

/// Settings of these steps, for a new player with this much experience.
void Steps(const std::vector<Step>& steps, int experience = 0, bool testMode = false) {
  std::string yaml =
      "type: TutorialSettings\nTestMode: " + std::string(testMode ? "true" : "false") + "\ntutorialSteps:\n";
  for (const Step& step : steps) {
    // The value is quoted, so that 0 and two alike are text in the YAML.
    yaml += "  - {key: " + step.key +
            ", activationTrigger: " + std::string(EnumName(step.activationTrigger)) + ", value: \"" +
            step.value + "\", priority: " + std::to_string(step.priority) + "}\n";
  }
  Resources::Replace("TutorialSettings", CookData(yaml));
  StatesBasedActionManager::SetIsNewUser(true);
  RanksManager::StoreExp(experience);
}

TEST(Tutorial, ShowsTheAvailableUnskippedStepOfLowestPriority) {
  const Step a{"a", Trigger::UserLevelAchived, "0", 2};
  const Step b{"b", Trigger::UserLevelAchived, "0", 1};
  const Step c{"c", Trigger::UserLevelAchived, "0", 1};
  const Step late{"late", Trigger::UserLevelAchived, "5", 0};
  const Step match{"match", Trigger::UserMatchPlayed, "0", 0};
  const Step odd{"odd", Trigger::UserLevelAchived, "two", 0};
  // The lowest number wins: b with 1 goes before a with 2. Step late asks for rank 5, which
  // experience 500 reaches and 40 doesn't. Step match has another trigger and odd has a value that
  // is no number, so neither is available, even at priority 0.
  const struct {
    std::vector<Step> steps;
    int experience;
    std::optional<std::string> shown;
  } cases[] = {
      {{a, b}, 0, "b"},           {{a, b, c}, 0, "b"},   // Of equal priorities, the first.
      {{a, c, b}, 0, "c"},        {{late, a}, 40, "a"},  // Experience 40 is rank 2, below 5.
      {{late}, 40, std::nullopt}, {{late, a}, 500, "late"},
      {{match, odd, a}, 0, "a"},  {{match, odd}, 0, std::nullopt},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    TestGame game;
    Steps(each.steps, each.experience);
    EXPECT_EQ(TutorialManager::RequiredStep(), each.shown);
    // Having no step to show and being finished have to agree.
    EXPECT_EQ(TutorialManager::Finished(), !each.shown);
  }
}

TEST(Tutorial, RunsOnlyForANewPlayerOrInTestMode) {
  for (const bool testMode : {false, true}) {
    TestGame game;
    Steps({{"a", Trigger::UserLevelAchived, "0", 0}}, 0, testMode);
    // This has to follow Steps, which makes the player new.
    StatesBasedActionManager::SetIsNewUser(false);
    EXPECT_EQ(TutorialManager::Finished(), !testMode);
  }
}

TEST(Tutorial, SkippedKeysLastAndSkipEveryStepThatContainsThem) {
  const std::vector<Step> steps{{"menu_shop", Trigger::UserLevelAchived, "0", 0},
                                {"run", Trigger::UserLevelAchived, "0", 1},
                                {"shop", Trigger::UserLevelAchived, "0", 2},
                                {"end", Trigger::UserLevelAchived, "0", 3}};
  TestGame game;
  Steps(steps);
  TutorialManager::microStep() = 2;
  TutorialManager::SkipStep("shop");
  // A skip sets the micro step back, so that the next step starts at its beginning.
  EXPECT_EQ(TutorialManager::microStep(), 0);
  // The key menu_shop contains shop and is passed over with it, so run is next although its
  // priority is 1.
  EXPECT_EQ(TutorialManager::RequiredStep(), "run");
  TutorialManager::SkipStep("run");
  TutorialManager::SkipStep("run");
  // Keys are stored as they were passed, and once: the second skip of run adds nothing, and
  // menu_shop isn't listed.
  EXPECT_EQ(StoredSettings::GetString("SkippedTutorialSteps"), "shop/run");

  game.Restart();
  Steps(steps);
  EXPECT_EQ(TutorialManager::RequiredStep(), "end");
  // False skips nothing; true, below, skips whatever is left.
  TutorialManager::Finished(false);
  EXPECT_EQ(TutorialManager::RequiredStep(), "end");
  TutorialManager::Finished(true);
  EXPECT_TRUE(TutorialManager::Finished());
  // Now menu_shop is stored in its own right, though shop already covered it, while shop and run
  // aren't repeated.
  EXPECT_EQ(StoredSettings::GetString("SkippedTutorialSteps"), "shop/run/menu_shop/end");
}

TEST(Tutorial, BlocksShowWhileTheirKeyOccursInTheStepAndMicroStep) {
  TestGame game;
  Steps({{"basics", Trigger::UserLevelAchived, "0", 0}, {"online", Trigger::UserLevelAchived, "0", 1}});
  // Any works the other way round: its child Hidden is active while basics is not in the text.
  Object* scene = Spawn(R"(
children:
  - {name: Intro, TutorialBlock: {keys: [basics_0], vizualization: [self.SetActive]}}
  - {name: Next, TutorialBlock: {keys: [basics_1], vizualization: [self.SetActive]}}
  - {name: Any, TutorialBlock: {keys: [basics], vizualizationInversed: [Hidden.SetActive]},
     children: [{name: Hidden}]}
  - {name: Loose, TutorialBlock: {keys: [], vizualization: [self.SetActive]}}
)");
  const auto shown = [&] {
    std::vector<std::string> names;
    for (const char* name : {"Intro", "Next", "Hidden", "Loose"}) {
      // Next is destroyed further down, so a block may be missing here.
      const Object* block = scene->Find(name);
      if (block && block->ActiveSelf()) names.push_back(name);
    }
    return Join(names, " ");
  };
  game.Step();
  EXPECT_EQ(shown(), "Intro Loose") << "a block without keys stays out of it";
  auto* intro = scene->Find("Intro")->Get<TutorialBlock>();
  intro->MicroStepIncrease();
  EXPECT_EQ(shown(), "Next Loose");
  intro->SetMicroStep(0);
  EXPECT_EQ(shown(), "Intro Loose");

  TutorialManager::RegisterBlock(intro);
  // The keys basics_0, basics_1 and basics make a group each; Loose has no key and adds none.
  ASSERT_EQ(TutorialManager::TutorialGroups().size(), 3u);
  EXPECT_EQ(TutorialManager::TutorialGroups()[0].blocks.size(), 1u) << "once, however often it registers";

  intro->SkipCurrentStep();
  EXPECT_EQ(shown(), "Hidden Loose") << "online_0 holds none of the keys";
  scene->Find("Any")->Get<TutorialBlock>()->Initialize({"_0"});
  EXPECT_EQ(shown(), "Loose") << "every step's text holds _0";
  scene->Find("Next")->Destroy();
  game.Step();
  intro->SkipCurrentStep();
  EXPECT_EQ(shown(), "Loose");
  // The group of basics_1 keeps its index after its one block is gone.
  EXPECT_TRUE(TutorialManager::TutorialGroups()[1].blocks.empty()) << "a destroyed block drops out";
}

}  // namespace
}  // namespace zv
