/*
 * Fills the season pass window from the progress in SPM_Main and the definitions in SPM_Storage. A
 * refresh hides the rows that exist, then fills one for each active challenge and each level,
 * adding rows when there are too few. Presses go the other way: a challenge row calls SPM_Main
 * with its Id, while a level row goes through the window's static TakeLevelRewards, which chooses
 * between claiming, previewing and asking for the pass. UpdateInfo sets a row's Id, so it has to
 * run before the row's buttons are used.
 */
#include "progression/season_pass/season_window.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {
namespace {

/// The reward that a level gives: that of its first id; null when it has none.
const SPM_RewardData* LevelReward(const SPM_LevelData& level) {
  return level.rewardsIds.empty() ? nullptr : SPM_Storage::Rewards(level.rewardsIds.front());
}

// A button that the scene leaves unassigned is passed over silently. An empty list is logged
// instead, since front() needs an element.
void ShowOffer(const Ref<MarketItemUI>& button, const std::vector<std::string>& ids) {
  if (!button) return;
  if (ids.empty()) return Log::Error("<SPM_MainUI> [OnEnable] The season names no pass to sell");
  button->ShowProduct(ids.front());
}

}  // namespace

// The early return leaves Id and the texts alone. In a refresh the row was hidden just before, so
// a challenge without a definition stays off the screen.
void SPM_ChalengeUI::UpdateInfo(const SPM_ChalengeInfo& info) {
  const SPM_ChalengeData* definition = SPM_Storage::Chalenges(info.id);
  if (!definition) return;
  Id = info.id;
  const ChalengeState state = SPM_Main::GetChalengeState(info);
  header.Invoke({definition->displayName});
  description.Invoke({definition->description});
  ifCompleted.Invoke(state == ChalengeState::Completed || state == ChalengeState::CompletedAndRewarded);
  ifRewardCollected.Invoke(state == ChalengeState::CompletedAndRewarded);
  const int complete = definition->chalengeCompleteValue;
  // A taken reward leaves -1 behind; the row then shows the challenge as full.
  const int points = state == ChalengeState::CompletedAndRewarded ? complete : info.progress;
  // The cast prevents a whole-number division: 3 of 4 points gives 0.75, not 0. A challenge that
  // needs 0 points counts as full, which also avoids dividing by zero.
  progress.Invoke(complete > 0 ? std::clamp(static_cast<float>(points) / complete, 0.0f, 1.0f) : 1.0f);
  progressInfo.Invoke({points, complete});
  rewardInfo.Invoke({definition->totalProgressReward});
  object->SetActive(true);
  // Ends the wait that CollectReward began, but keeps it up while a replacement is still
  // unanswered.
  isWaitingForChange.Invoke(replacing_);
}

// A window shown anew while the request waits behind others, as on a bad line, must not let the player ask
// twice: the server would refuse the second, for a challenge that it has replaced already.
void SPM_ChalengeUI::Replace() {
  if (std::exchange(replacing_, true)) return;
  isWaitingForChange.Invoke(true);
  SPM_Main::ReplaceChalenge(Id, Bind(this, [this](bool replaced) {
                              // Cleared on a refusal as well as on success, so that the row can
                              // ask again.
                              replacing_ = false;
                              isWaitingForChange.Invoke(false);
                              onReplaceSuccess.Invoke(replaced);
                            }));
}

// Nothing here ends the wait; the next UpdateInfo of the row does.
void SPM_ChalengeUI::CollectReward() {
  isWaitingForChange.Invoke(true);
  SPM_Main::TakeChalengeReward(Id);
}

void SPM_LevelUI::UpdateInfo(const SPM_LevelData& level, const SPM_LevelData* previous) {
  Id = level.Id();
  const LevelState state = SPM_Main::GetLevelState(Id);
  header.Invoke({level.displayName});
  ifReached.Invoke(state != LevelState::NotReached);
  ifClaimAvailable.Invoke(state == LevelState::Reached);
  // With the level before at 100 points and this one at 200, the bar covers only the way from 100
  // to 200.
  const LevelSpan span{previous ? previous->requiredProgress : 0, level.requiredProgress};
  progress.Invoke(span.Fraction(SPM_Main::CurrentProgress()));
  if (const SPM_RewardData* reward = LevelReward(level)) onRewardInitialized.Invoke(reward->itemId);
  object->SetActive(true);
}

void SPM_LevelUI::ClaimRewards() const {
  SPM_MainUI::TakeLevelRewards(Id);
}

SPM_MainUI* SPM_MainUI::Instance() {
  return FindInstance<SPM_MainUI>();
}

void SPM_MainUI::TakeLevelRewards(int level) {
  SPM_MainUI* window = Instance();
  const SPM_LevelData* data = SPM_Main::GetLevelData(level);
  if (!window || !data)
    return Log::Error("<SPM_MainUI> [TakeLevelRewards] No window or level " + std::to_string(level));
  const SPM_RewardData* reward = LevelReward(*data);
  const LevelState state = SPM_Main::GetLevelState(level);
  // The order of the checks matters: a reached level without the pass ends here, any state other
  // than Reached gives a preview at most, and what is left is a claim by a pass holder.
  if (state == LevelState::Reached && !SPM_Main::PassActivated())
    return window->onPassRequiredInform.Invoke();
  if (state != LevelState::Reached) {
    if (reward) window->onRewardPreview.Invoke(reward->itemId, reward->ammount);
    return;
  }
  // A level without a reward is still taken, only without the event.
  if (reward) window->onRewardClaimed.Invoke(reward->itemId, reward->ammount);
  SPM_Main::TakeLevelRewards(level);
}

void SPM_MainUI::OnEnable() {
  ShowOffer(BuyPassButton, SPM_Storage::MarketplaceProducts());
  ShowOffer(BuyPremiumButton, SPM_Storage::MarketplacePremiumProducts());
}

template <class Row>
Row& SPM_MainUI::RowAt(std::vector<Ref<Row>>& rows, std::size_t index, const Ref<Object>& rowTemplate,
                       const Ref<Object>& content) {
  // Destroyed rows are dropped first, so that the index counts live ones. With 2 live rows and
  // index 4, three inactive copies are then added; UpdateInfo turns a row on once it is filled.
  std::erase_if(rows, [](const Ref<Row>& row) { return !row; });
  while (rows.size() <= index) rows.push_back(InstantiateInactive(rowTemplate, content)->template Get<Row>());
  return *rows[index];
}

void SPM_MainUI::OnProgressRefresh() {
  totalProgress.Invoke(SPM_Main::MaxProgress() > 0 ? SPM_Main::CurrentProgress() / SPM_Main::MaxProgress()
                                                   : 0);

  // Rows are reused, not destroyed: with 5 rows and 3 active challenges, the last 2 stay hidden.
  for (const auto& row : chalengeUIs) row->object->SetActive(false);
  const auto& active = SPM_Main::ProgressData()->ac;
  for (std::size_t j = 0; j < active.size(); ++j)
    RowAt(chalengeUIs, j, chalengeTemplate, chalengesContent).UpdateInfo(active[j]);

  for (const auto& row : levelsUIs) row->object->SetActive(false);
  const auto& levels = SPM_Storage::Levels();
  for (std::size_t j = 0; j < levels.size(); ++j)
    RowAt(levelsUIs, j, levelTemplate, levelsContent).UpdateInfo(levels[j], j > 0 ? &levels[j - 1] : nullptr);

  SPM_ProgressChangeListener::OnProgressRefresh();
}

ZV_DESCRIBE(SPM_ChalengeUI, Component) {
  ZV_FIELDS(progress, ifCompleted, ifRewardCollected, isWaitingForChange, onReplaceSuccess, progressInfo,
            header, description, rewardInfo, Id);
  ZV_OPERATIONS(Replace, CollectReward);
}

ZV_DESCRIBE(SPM_LevelUI, Component) {
  ZV_FIELDS(header, progress, ifReached, ifClaimAvailable, onRewardInitialized, Id);
  ZV_OPERATIONS(ClaimRewards);
}

ZV_DESCRIBE(SPM_MainUI, SPM_ProgressChangeListener) {
  ZV_FIELDS(totalProgress, onPassRequiredInform, onRewardClaimed, onRewardPreview, chalengesContent,
            chalengeTemplate, levelsContent, levelTemplate, BuyPassButton, BuyPremiumButton);
  ZV_OPERATIONS(TakeLevelRewards);
  type.Operation("ProgressTrackingEnbled",
                 [](SPM_MainUI&, bool on) { SPM_Main::ProgressTrackingEnabled() = on; });
  type.Operation("PassActivated", [](SPM_MainUI&, bool on) { SPM_Main::PassActivated() = on; });
  type.Operation("BonusProgress", [](SPM_MainUI&, float points) { SPM_Main::SetBonusProgress(points); });
  // The share is a fraction, not a percentage: 0.25 of a maximum of 1000 gives 250 points.
  type.Operation("BonusProgressFromMax", [](SPM_MainUI&, float share) {
    SPM_Main::SetBonusProgress(static_cast<float>(SPM_Main::MaxProgress()) * share);
  });
  // A level's way begins where the one before it ends, so starting level 3 takes the required
  // progress of level 2.
  type.Operation("StartBonusLevel", [](SPM_MainUI&, int level) {
    const SPM_LevelData* data = SPM_Main::GetLevelData(level - 1);
    if (!data) return Log::Error("<SPM_MainUI> [StartBonusLevel] No level " + std::to_string(level));
    SPM_Main::SetBonusProgress(static_cast<float>(data->requiredProgress));
  });
}

}  // namespace zv
