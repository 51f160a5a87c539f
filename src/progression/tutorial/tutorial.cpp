/*
 * Works out which tutorial step the player is at and shows the scene's blocks that belong to it.
 * Settings, skipped keys, registered groups and the micro-step share one TutorialState. The
 * current step isn't stored: RequiredStep derives it anew from the settings, the skipped keys and
 * the player's rank. Blocks register under their keys when they start, and UpdateBlocksUI compares
 * those keys with the current step and micro-step. Code that changes the micro-step, the skipped
 * keys or the groups must call UpdateBlocksUI afterwards, or the scene keeps showing the old
 * state.
 */
#include "progression/tutorial/tutorial.hpp"

#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/stored_settings.hpp"
#include "engine/ui/controls.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/log/debugger.hpp"
#include "progression/rank/ranks.hpp"

namespace zv {

ZV_ENUM(TutorialSettings::StepActivationTrigger, UserLevelAchived, UserMatchPlayed);

ZV_DESCRIBE(TutorialSettings::TutorialStep) {
  ZV_FIELDS(key, activationTrigger, value, priority);
}

ZV_DESCRIBE(TutorialSettings) {
  ZV_FIELDS(TestMode, tutorialSteps);
}

namespace {

constexpr const char* kSettingsPath = "TutorialSettings";
constexpr const char* kSkippedKey = "SkippedTutorialSteps";
// Joins the skipped keys into one stored text, so a step's key must not contain it.
constexpr char kSeparator = '/';

struct TutorialState {
  std::shared_ptr<const TutorialSettings> settings;
  // Empty until the stored keys have been read; a list without entries means that they were read
  // and there were none.
  std::optional<std::vector<std::string>> skipped;
  std::vector<TutorialManager::TutorialGroup> groups;
  int microStep = 0;
};

TutorialState& Tutorial() {
  return state<TutorialState>();
}

// Reads the stored keys once; later calls return the list in memory, which SkipStep changes and
// writes back.
std::vector<std::string>& Skipped() {
  auto& skipped = Tutorial().skipped;
  if (skipped) return *skipped;
  skipped.emplace();
  if (!StoredSettings::HasKey(kSkippedKey)) return *skipped;
  for (std::string& key : Split(StoredSettings::GetString(kSkippedKey), kSeparator)) {
    // An empty piece must not become a key: WasSkipped looks for skipped keys inside step keys,
    // and an empty text occurs in every one.
    if (!key.empty()) skipped->push_back(std::move(key));
  }
  return *skipped;
}

// A skipped key also covers longer step keys that contain it: skipping "run" skips "run_fast" too.
bool WasSkipped(const TutorialSettings::TutorialStep& step) {
  return std::ranges::any_of(Skipped(), [&](const std::string& key) { return Contains(step.key, key); });
}

bool Available(const TutorialSettings::TutorialStep& step) {
  if (step.activationTrigger != TutorialSettings::StepActivationTrigger::UserLevelAchived) return false;
  const std::optional<int> rank = ParseInt(step.value);
  // A value that is no number makes the step unavailable. With the value "3", the step opens at
  // rank 3 and stays open above it.
  return rank && RanksManager::Rank() >= *rank;
}

/// What the groups' keys are looked for in: the current step's key, "_" and the micro-step.
std::string CurrentText() {
  // Step "run" at micro-step 2 gives "run_2", which matches the groups "run" and "run_2" but not
  // "run_1". Without a step the text is still "_2", not empty.
  return TutorialManager::RequiredStep().value_or("") + "_" + std::to_string(TutorialManager::microStep());
}

void DropDestroyed(TutorialManager::TutorialGroup& group) {
  std::erase_if(group.blocks, [](const Ref<TutorialBlock>& block) { return !block; });
}

}  // namespace

const TutorialSettings& TutorialSettings::Get() {
  auto& settings = Tutorial().settings;
  if (!settings) settings = Resources::Load<TutorialSettings>(kSettingsPath);
  if (!settings) {
    Debugger::Error("<TutorialManager> [Settings] There is no " + std::string(kSettingsPath));
    // The empty settings are kept like loaded ones, so the error is logged once and there are no
    // steps to show.
    settings = std::make_shared<TutorialSettings>();
  }
  return *settings;
}

std::optional<std::string> TutorialManager::RequiredStep() {
  const TutorialSettings& settings = TutorialSettings::Get();
  if (!StatesBasedActionManager::IsNewUser() && !settings.TestMode) return std::nullopt;
  const TutorialSettings::TutorialStep* shown = nullptr;
  for (const auto& step : settings.tutorialSteps) {
    if (WasSkipped(step) || !Available(step)) continue;
    // The strict comparison lets the step listed first win among equal priorities.
    if (!shown || step.priority < shown->priority) shown = &step;
  }
  return shown ? std::optional(shown->key) : std::nullopt;
}

void TutorialManager::Finished(bool finished) {
  if (!finished) return;
  for (const auto& step : TutorialSettings::Get().tutorialSteps) SkipStep(step.key);
}

void TutorialManager::SkipStep(const std::string& key) {
  // Goes back to 0 even when the key was skipped before, so the next step never starts in the
  // middle.
  microStep() = 0;
  auto& skipped = Skipped();
  if (std::ranges::find(skipped, key) == skipped.end()) {
    skipped.push_back(key);
    StoredSettings::SetString(kSkippedKey, Join(skipped, std::string(1, kSeparator)));
    StoredSettings::Flush();
  }
  // Comes after the key is added, because the refresh asks RequiredStep, which must already pass
  // over this step.
  UpdateBlocksUI();
}

void TutorialManager::RegisterBlock(TutorialBlock* block) {
  auto& groups = Tutorial().groups;
  for (const std::string& key : block->keys) {
    const auto own = std::ranges::find_if(groups, [&](TutorialGroup& group) {
      // The search also clears destroyed blocks from the groups that it passes, up to the one that
      // matches.
      DropDestroyed(group);
      return group.key == key;
    });
    if (own == groups.end()) {
      groups.push_back({key, {block}});
      continue;
    }
    // Registering the same block again under a key must not list it twice, or its events would
    // fire twice in each refresh.
    if (std::ranges::count(own->blocks, block, &Ref<TutorialBlock>::Get) == 0)
      own->blocks.emplace_back(block);
    UpdateBlocksUI();
  }
  // Covers the new groups, for which the loop goes on without a refresh.
  UpdateBlocksUI();
}

void TutorialManager::UpdateBlocksUI() {
  const std::string current = CurrentText();
  // A block's reactions may register others: the walk goes over a copy.
  std::vector<TutorialGroup> shown;
  for (TutorialGroup& group : std::vector(Tutorial().groups)) {
    DropDestroyed(group);
    // Everything is hidden before anything is shown, so a block in two groups ends up visible when
    // only one of them matches.
    for (const auto& block : group.blocks) block->Vizualizate(false);
    if (Contains(current, group.key)) shown.push_back(group);
  }
  for (const TutorialGroup& group : shown) {
    for (const auto& block : group.blocks) {
      // A reaction to an earlier block may have destroyed this one since the list was copied.
      if (block) block->Vizualizate(true);
    }
  }
  // The clearing above worked on copies; this one reaches the kept groups.
  for (TutorialGroup& group : Tutorial().groups) DropDestroyed(group);
}

bool TutorialManager::ShowsStep() {
  // Needed because CurrentText isn't empty without a step: a group with the key "_0" would still
  // match.
  if (!RequiredStep()) return false;
  const std::string current = CurrentText();
  return std::ranges::any_of(Tutorial().groups, [&](const TutorialGroup& group) {
    return Contains(current, group.key) && std::ranges::any_of(group.blocks, &Ref<TutorialBlock>::Get);
  });
}

int& TutorialManager::microStep() {
  return Tutorial().microStep;
}

const std::vector<TutorialManager::TutorialGroup>& TutorialManager::TutorialGroups() {
  return Tutorial().groups;
}

void TutorialBlock::OnStart() {
  // A block without keys isn't registered here; Initialize can give it keys later.
  if (!keys.empty()) TutorialManager::RegisterBlock(this);
}

void TutorialBlock::Initialize(const std::vector<std::string>& newKeys) {
  keys = newKeys;
  TutorialManager::RegisterBlock(this);
}

void TutorialBlock::Vizualizate(bool shown) const {
  vizualization.Invoke(shown);
  vizualizationInversed.Invoke(!shown);
}

void TutorialBlock::MicroStepIncrease() const {
  ++TutorialManager::microStep();
  TutorialManager::UpdateBlocksUI();
}

void TutorialBlock::SetMicroStep(int step) const {
  TutorialManager::microStep() = step;
  TutorialManager::UpdateBlocksUI();
}

void TutorialBlock::SkipCurrentStep() const {
  if (const auto step = TutorialManager::RequiredStep()) TutorialManager::SkipStep(*step);
}

void TutorialBlock::InvokeButton(Button* button) const {
  if (button) button->onClick.Invoke();
}

ZV_DESCRIBE(TutorialBlock, Component) {
  ZV_FIELDS(keys, vizualization, vizualizationInversed);
  ZV_OPERATIONS(Initialize, Vizualizate, MicroStepIncrease, SetMicroStep, SkipCurrentStep, InvokeButton);
}

}  // namespace zv
