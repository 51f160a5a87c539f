#include "foundation/startup/scene_loader.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {
namespace {

/// Polls in a row that find the launch where it was and still hurry the next frame: a step's work may take a
/// few frames to hand on from one part to the next. A step that waits longer, for a retry a second later say,
/// waits at the frame rate.
constexpr int kIdlePollsHurried = 3;

void ReportLaunchStep(const std::string& step) {
  am_Stratum::Event("Social", "LaunchStep", step);
}

}  // namespace

float SceneLoadingStep::GetProgress(bool connectionReached) {
  if (!std::exchange(initialized_, true)) onInitialize.Invoke(connectionReached);
  return progress_;
}

void SceneLoadingStep::SetResult(bool value) {
  result_ = value;
  progress_ = 1;
}

void SceneLoader::RestartCurrent() {
  // A map built as a scene has the game scene on top, which must come back with it.
  const auto names = Scenes::LoadedNames();
  for (const std::string& name : names)
    Scenes::Load(name, &name == &names.front() ? LoadMode::single : LoadMode::additive);
}

Routine SceneLoader::TryLoad() {
  const double startedAt = app().DeviceClock().Seconds();
  ReportLaunchStep("Started");
  while (!AllGroupsReady()) {
    Hurry({currentGroup_, groupProgress_});
    co_await EndOfFrame();
  }

  ReportLaunchStep("StartLoadMenu");
  const double seconds = Round(app().DeviceClock().Seconds() - startedAt, 7);
  am_Stratum::Event("Social", "LaunchTime", ToText(seconds) + " seconds");
  // The next scene comes up without the frame cap too; this loader ends with the scene that it replaces.
  const std::shared_ptr<SceneLoad> load = Scenes::LoadInBackground(loadingSceneName);
  while (!load->done) {
    Hurry({stepGroups.size() + 1, load->progress});
    co_await EndOfFrame();
  }
}

void SceneLoader::Hurry(std::pair<std::size_t, float> where) {
  idlePolls_ = std::exchange(polledAt_, where) == where ? idlePolls_ + 1 : 0;
  if (idlePolls_ <= kIdlePollsHurried) app().HurryNextFrame();
}

bool SceneLoader::AllGroupsReady() {
  if (currentGroup_ >= stepGroups.size()) return true;

  const LoadingStepGroup& group = stepGroups[currentGroup_];
  currentStepName_ = group.displayName;
  float sum = 0;
  for (const auto& step : group.steps) sum += step->GetProgress(ConnectionReached);
  const float progress = group.steps.empty() ? 0 : sum / static_cast<float>(group.steps.size());
  groupProgress_ = progress;
  const float total = (progress + static_cast<float>(currentGroup_)) / static_cast<float>(stepGroups.size());
  if (progress >= 1) {
    Debugger::Log("<SceneLoader>(AllGroupsReady) Step is ready: " + group.id);
    ReportLaunchStep("StepLoaded_" + group.id);
    ++currentGroup_;
  }
  UpdateProgressInfo(total);
  return false;
}

void SceneLoader::UpdateProgressInfo(float value) const {
  onTotalProgressUpdate.Invoke(value);
  onTotalProgressUpdateString.Invoke(
      formating.empty() ? currentStepName_ : currentStepName_ + ":" + FormatComposite(formating, {value}));
}

void ConnectionRestorer::Restore() {
  KeepAcrossScenes::ClearAll();
  Scenes::Load("Chat");
  StatesBasedActionManager::SetConnectionProblems(false);
}

void chatOn::OnStart() {
  Scenes::Load("auth");
  // The launch screen comes up in the next frame, which need not wait for the frame rate.
  app().HurryNextFrame();
}

ZV_DESCRIBE(SceneLoadingStep, Component) {
  ZV_FIELDS(onInitialize);
  ZV_OPERATIONS(SetProgress);
  type.Property("Result", &SceneLoadingStep::Result, &SceneLoadingStep::SetResult);
}

ZV_DESCRIBE(SceneLoader::LoadingStepGroup) {
  ZV_FIELDS(id, displayName, steps);
}

ZV_DESCRIBE(SceneLoader, Component) {
  type.Field("loadingSceneName", &SceneLoader::loadingSceneName).Names("scene");
  ZV_FIELDS(stepGroups, onTotalProgressUpdate, onTotalProgressUpdateString, formating, ConnectionReached);
  ZV_OPERATIONS(RestartCurrent);
}

ZV_DESCRIBE(ConnectionRestorer, Component) {
  ZV_OPERATIONS(Restore);
}

ZV_DESCRIBE(chatOn, Component) {}

}  // namespace zv
