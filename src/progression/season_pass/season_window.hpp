#pragma once

#include "economy/shop/offer_tiles.hpp"
#include "progression/season_pass/season_progress.hpp"
#include "progression/season_pass/season_views.hpp"

namespace zv {

/// A reward that a scene grants or shows: the item's id, and how many.
using RewardClaimEvent = Event<std::string, int>;

/// A row of an active challenge, with its buttons. Its look is all in the scene.
class SPM_ChalengeUI : public Component {
 public:
  FloatSceneEvent progress;  ///< From 0 to 1.
  BoolEventGroup ifCompleted;
  BoolEventGroup ifRewardCollected;
  /// True from a press of its buttons until the window shows it anew, and while a replacement is on its way.
  BoolEventGroup isWaitingForChange;
  BoolEventGroup onReplaceSuccess;
  StringSceneEventFormated progressInfo;  ///< The points so far, and those that complete it.
  StringSceneEventFormated header;
  StringSceneEventFormated description;
  StringSceneEventGroup rewardInfo;  ///< The points that its reward pays.
  int Id = 0;

  /// Leaves the row as it is when the challenge has no definition.
  void UpdateInfo(const SPM_ChalengeInfo& info);
  /// Asks the server for another challenge in its place, once until it answers.
  void Replace();
  void CollectReward();

 private:
  bool replacing_ = false;
};

/// A row of a level of the season, with the button that claims its reward.
class SPM_LevelUI : public Component {
 public:
  StringSceneEventFormated header;
  FloatSceneEvent progress;  ///< How far the way from the level before has come, from 0 to 1.
  BoolEventGroup ifReached;
  BoolEventGroup ifClaimAvailable;
  StringSceneEvent onRewardInitialized;  ///< The item id of its reward.
  int Id = 0;                            ///< The level's index.

  /// `previous` is null for the first level, whose way starts at 0.
  void UpdateInfo(const SPM_LevelData& level, const SPM_LevelData* previous);
  void ClaimRewards() const;
};

/// The season pass window: the overall progress, the rows of the challenges and levels, and the two pass
/// offers. Its scene switches tracking and the pass on through its operations.
class SPM_MainUI : public SPM_ProgressChangeListener {
 public:
  FloatSceneEvent totalProgress;  ///< From 0 to 1, over the whole season.
  Event<> onPassRequiredInform;   ///< A reached level was claimed without the pass.
  RewardClaimEvent onRewardClaimed;
  RewardClaimEvent onRewardPreview;
  Ref<Object> chalengesContent;
  Ref<Object> chalengeTemplate;
  Ref<Object> levelsContent;
  Ref<Object> levelTemplate;
  std::vector<Ref<SPM_ChalengeUI>> chalengeUIs;
  std::vector<Ref<SPM_LevelUI>> levelsUIs;
  Ref<MarketItemUI> BuyPassButton;
  Ref<MarketItemUI> BuyPremiumButton;

  /// The live window, found once and remembered; null when there is none.
  static SPM_MainUI* Instance();
  /// Grants a reached level's reward to a pass holder, tells one without the pass that it is needed, and
  /// otherwise shows what the level gives.
  static void TakeLevelRewards(int level);

 protected:
  /// Only shows the pass offers: the window refreshes when the model marks it dirty.
  void OnEnable() override;
  void OnProgressRefresh() override;

 private:
  template <class Row>
  static Row& RowAt(std::vector<Ref<Row>>& rows, std::size_t index, const Ref<Object>& rowTemplate,
                    const Ref<Object>& content);
};

}  // namespace zv
