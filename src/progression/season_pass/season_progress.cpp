/*
 * Holds the season's state for the run and applies reports, rewards and replacements to it. The
 * record arrives from the server, is changed in memory and is sent back whole after a local
 * change. The current level is a cached value derived from the points, so changes of points go
 * through a refresh, which also tells the views. Nearly everything here does nothing until a
 * record has been loaded.
 */
#include "progression/season_pass/season_progress.hpp"

#include "engine/core/describe.hpp"

namespace zv {

ZV_DESCRIBE(SPM_ProgressController, Component) {
  ZV_FIELDS(keys, SelectedKey);
  ZV_OPERATIONS(UpdateProgress, UpdateKey, UpdateSelectedKey);
}

namespace {

/// What the season pass keeps for the whole run.
struct SeasonPass {
  // Empty until a load succeeds, which is different from a record with zero points.
  std::optional<SPM_ProgressInfo> progress;
  int currentLevel = 0;
  // Set while a request is still to be sent; it says nothing about whether an answer came.
  bool initIsDirty = true;
  bool trackingEnabled = false;
  bool passActivated = false;
  float bonusProgress = 0;
  Signal<> viewsDirty;
};

SeasonPass& Pass() {
  return state<SeasonPass>();
}

/// 0 for a level that has no bit.
std::int64_t ClaimBit(int level) {
  // Level 3 gives 8. The shift is done unsigned because level 63 lands on the sign bit of the
  // stored number.
  return level >= 0 && level < SPM_Storage::kMaxLevels ? static_cast<std::int64_t>(std::uint64_t{1} << level)
                                                       : 0;
}

void AddPoints(SPM_ProgressInfo& progress, int points) {
  // Adding in double keeps the sum itself from overflowing an int.
  progress.tp = RoundToInt(static_cast<double>(progress.tp) + points);
}

void StoreAndRefresh() {
  // Needs a loaded record, which callers check beforehand.
  SPM_NetworkManager::SaveProgressInfo(*Pass().progress);
  SPM_Main::RefreshLevel();
}

/// A report that would overshoot doesn't count.
bool Advance(SPM_ChalengeInfo& info, int value, const SPM_Main::Facts& facts) {
  // Passing this check also proves that the challenge has a definition, so the next line can
  // dereference it.
  if (SPM_Main::GetChalengeState(info) != ChalengeState::InProgress) return false;
  // With a goal of 10 and 8 counted, a report of 3 exceeds the remaining 2 and is dropped whole,
  // leaving 8, while a report of 2 completes the challenge. Comparing with the remainder avoids
  // adding first.
  if (value > SPM_Storage::Chalenges(info.id)->chalengeCompleteValue - info.progress) return false;
  if (!SPM_Main::CheckChalenge(info, facts)) return false;
  info.progress += value;
  return true;
}

}  // namespace

void SPM_Main::Initialize() {
  // The flag drops before the request goes out, so further calls send nothing, even after a
  // failure, until Reload raises it again.
  if (!std::exchange(Pass().initIsDirty, false)) return;
  const auto onLoad = [](const SPM_ProgressInfo& progress) {
    // The record must be in place first, because the refresh reads the points from it and returns
    // at once without one.
    SetProgressData(progress);
    RefreshLevel();
  };
  SPM_NetworkManager::LoadProgressInfo(onLoad, nullptr);
}

void SPM_Main::Reload() {
  // The old record isn't cleared, so views can go on showing it until the new one arrives.
  Pass().initIsDirty = true;
  Initialize();
}

const SPM_ProgressInfo* SPM_Main::ProgressData() {
  return Pass().progress ? &*Pass().progress : nullptr;
}

void SPM_Main::SetProgressData(const SPM_ProgressInfo& progress) {
  // The cached level stays as it was until RefreshLevel runs.
  Pass().progress = progress;
  ViewsDirty().Emit();
}

Signal<>& SPM_Main::ViewsDirty() {
  return Pass().viewsDirty;
}

bool& SPM_Main::ProgressTrackingEnabled() {
  return Pass().trackingEnabled;
}

bool& SPM_Main::PassActivated() {
  return Pass().passActivated;
}

float SPM_Main::BonusProgress() {
  return Pass().bonusProgress;
}

void SPM_Main::SetBonusProgress(float points) {
  Pass().bonusProgress = points;
  RefreshLevel();
}

float SPM_Main::CurrentProgress() {
  const int points = ProgressData() ? ProgressData()->tp : 0;
  // The cap applies to stored and bonus points together: 950 stored and 100 bonus in a season that
  // ends at 1000 give 1000.
  return std::min(static_cast<float>(points) + BonusProgress(), static_cast<float>(MaxProgress()));
}

int SPM_Main::MaxProgress() {
  // Relies on the levels being in ascending order, so the last one asks for the most.
  return SPM_Storage::Levels().empty() ? 0 : SPM_Storage::Levels().back().requiredProgress;
}

int SPM_Main::CurrentLevel() {
  return Pass().currentLevel;
}

void SPM_Main::RefreshLevel() {
  if (!ProgressData()) return;
  // Counts up to the first level not reached; claimed levels count as reached. With levels at 100,
  // 250 and 500 and 300 points, levels 0 and 1 pass and the result is 2. The loop ends because an
  // index past the last level reads as not reached.
  int level = 0;
  while (GetLevelState(level) != LevelState::NotReached) ++level;
  Pass().currentLevel = level;
  ViewsDirty().Emit();
}

const SPM_LevelData* SPM_Main::GetLevelData(int index) {
  const auto& levels = SPM_Storage::Levels();
  return index >= 0 && index < std::ssize(levels) ? &levels[index] : nullptr;
}

const SPM_LevelData* SPM_Main::NextLevelData() {
  // An empty season gives index -1 here, which GetLevelData turns into null.
  return GetLevelData(std::min(CurrentLevel(), static_cast<int>(SPM_Storage::Levels().size()) - 1));
}

LevelState SPM_Main::GetLevelState(int level) {
  const SPM_LevelData* data = GetLevelData(level);
  if (!data || !ProgressData() || CurrentProgress() < static_cast<float>(data->requiredProgress)) {
    return LevelState::NotReached;
  }
  return ProgressData()->lrcm & ClaimBit(level) ? LevelState::RewardClaimed : LevelState::Reached;
}

ChalengeState SPM_Main::GetChalengeState(const SPM_ChalengeInfo& info) {
  const SPM_ChalengeData* definition = SPM_Storage::Chalenges(info.id);
  if (!definition) return ChalengeState::Error;
  // Any negative progress means the reward was taken. It has to be tested before the goal, since a
  // negative number would otherwise read as still in progress.
  if (info.progress < 0) return ChalengeState::CompletedAndRewarded;
  return info.progress >= definition->chalengeCompleteValue ? ChalengeState::Completed
                                                            : ChalengeState::InProgress;
}

void SPM_Main::UpdateProgress(int value, const Facts& keys) {
  if (!ProgressData() || !ProgressTrackingEnabled()) return;
  SPM_ProgressInfo& progress = *Pass().progress;
  bool changed = false;
  // The `|=` evaluates its right side each time, so one challenge that advances doesn't keep the
  // others from seeing the report.
  for (SPM_ChalengeInfo& info : progress.ac) changed |= Advance(info, value, keys);
  for (const SPM_ProgressDisposeData& source : SPM_Storage::Storage().progressDisposes) {
    if (!CheckDisposeKeys(source, keys)) continue;
    // A passive source pays its fixed points per report, whatever the report's value. A completed
    // challenge pays nothing here and waits for TakeChalengeReward.
    AddPoints(progress, source.totalProgressReward);
    changed = true;
  }
  // One save covers all changes of the report, and a report that met nothing causes no request.
  if (changed) StoreAndRefresh();
}

bool SPM_Main::CheckChalenge(const SPM_ChalengeInfo& info, const Facts& keys) {
  const SPM_ChalengeData* definition = SPM_Storage::Chalenges(info.id);
  return definition && CheckDisposeKeys(*definition, keys);
}

bool SPM_Main::CheckDisposeKeys(const SPM_ProgressDisposeData& source, const Facts& keys) {
  return std::ranges::all_of(source.Conditions(),
                             [&](const ChalengeKey& condition) { return CheckKey(condition, keys); });
}

bool SPM_Main::CheckKey(const ChalengeKey& condition, const Facts& facts) {
  const auto fact = std::ranges::find(facts, condition.id, &ChalengeKey::id);
  // A fact that wasn't reported fails every condition, even "any".
  if (fact == facts.end()) return false;
  if (Contains(condition.value, "any")) return true;
  const bool below = Contains(condition.value, "<");
  // Without a bound sign the texts must match exactly, so "1" doesn't meet "1.0".
  if (!below && !Contains(condition.value, ">")) return fact->value == condition.value;
  const auto number = ParseFloat(fact->value);
  const auto bound = ParseFloat(ReplaceAll(condition.value, below ? "<" : ">", ""));
  // Bounds are strict: for "<60" a fact of "45" passes and "60" fails. Text that is no number on
  // either side fails as well.
  return number && bound && (below ? *number < *bound : *number > *bound);
}

std::map<std::string, std::vector<std::string>> SPM_Main::ActiveChalengesKeys() {
  std::map<std::string, std::vector<std::string>> values;
  if (!ProgressData()) return values;
  // Goes through the held challenges in any state, including finished ones, and keeps repeated
  // values.
  for (const SPM_ChalengeInfo& info : ProgressData()->ac) {
    const SPM_ChalengeData* definition = SPM_Storage::Chalenges(info.id);
    if (!definition) continue;
    for (const ChalengeKey& condition : definition->Conditions())
      values[condition.id].push_back(condition.value);
  }
  return values;
}

void SPM_Main::TakeChalengeReward(int id) {
  if (!ProgressData()) return;
  SPM_ProgressInfo& progress = *Pass().progress;
  const auto info = std::ranges::find(progress.ac, id, &SPM_ChalengeInfo::id);
  // Only a completed challenge pays, and that state implies a definition, which the next line
  // dereferences.
  if (info == progress.ac.end() || GetChalengeState(*info) != ChalengeState::Completed) return;
  AddPoints(progress, SPM_Storage::Chalenges(id)->totalProgressReward);
  // The mark makes a second call return above, so the points are paid once. It must be set before
  // the record is saved.
  info->progress = SPM_ChalengeInfo::kRewardTaken;
  StoreAndRefresh();
}

void SPM_Main::TakeLevelRewards(int level) {
  if (!ProgressData()) return;
  Pass().progress->lrcm |= ClaimBit(level);
  SPM_NetworkManager::SaveProgressInfo(*ProgressData());
  // Claiming changes no points, so the level isn't recomputed and the views are told directly.
  ViewsDirty().Emit();
}

void SPM_Main::ReplaceChalenge(int id, std::function<void(bool)> callback) {
  // The callback is captured by value because the reply handler may outlive this call.
  const auto onReplaced = [callback](const SPM_ProgressInfo& progress) {
    SetProgressData(progress);
    if (callback) callback(true);
  };
  SPM_NetworkManager::ReplaceChalenge(id, onReplaced, [callback](const std::string&) {
    // The record is unchanged after a failure, yet the views are marked so that they draw the
    // current state again.
    ViewsDirty().Emit();
    if (callback) callback(false);
  });
}

void SPM_ProgressController::UpdateKey(const std::string& text) {
  const auto pieces = Split(text, ';');
  // Pieces after the second are ignored: "mode;fast;x" sets mode to "fast". An id already present
  // is overwritten and a new one appended, so this method adds no duplicates.
  if (pieces.size() < 2)
    return Log::Error("<SPM_ProgressController> [UpdateKey] Expected id;value, got " + text);
  const auto key = std::ranges::find(keys, pieces[0], &ChalengeKey::id);
  (key != keys.end() ? *key : keys.emplace_back()) = {pieces[0], pieces[1]};
}

void SPM_ProgressController::UpdateSelectedKey(const std::string& value) {
  if (!SelectedKey.empty()) UpdateKey(SelectedKey + ";" + value);
}

}  // namespace zv
