#pragma once

#include "backend/social/board_catalogue.hpp"
#include "backend/social/leaderboard_rows.hpp"
#include "backend/social/social_module.hpp"
#include "foundation/ui/pop_ups.hpp"
#include "foundation/ui/swipe_selector.hpp"

namespace zv {

/// A page of a board, for a period, with the player's rows; it pages by swipe, by scroll or by buttons.
/// A page change starts a load, and then waits for the scene to allow the next one.
class LBDisplay : public Component {
 public:
  /// Its children with an LBUiBlock are the rows, in order; its child 1 is copied for more.
  Ref<Object> content;
  Ref<Object> loadingObject;
  Ref<ScrollView> scrollRect;
  Ref<LBUiBlock> localScoreBlock;  ///< The player's personal row.
  Ref<Text> pageField;             ///< "Page 2".
  Ref<Object> emptyObject;         ///< Shown for a page without rows.
  LeaderboardTimeDeltaType delta = LeaderboardTimeDeltaType::AllTime;
  int maxDisplayedScores = BoardLayout::kRowsPerPage;
  std::optional<LeaderboardInfo> LocalLeaderboard;
  int page = 1;
  bool changePageAllowed = true;
  int ScoresPerPage = BoardLayout::kRowsPerPage;  ///< The server's pages are of 50 whatever this says.

  /// Loads the page. Without a board, or when the server doesn't answer, it stays loading.
  void Refresh();
  void Initialize(const LeaderboardInfo& board, int newPage);
  LeaderboardTimeDeltaType LBTimeDelta() const { return delta; }
  /// Loads the page for that period.
  void LBTimeDelta(LeaderboardTimeDeltaType period);
  bool Loading() const { return loading_; }
  void Loading(bool loading);

  void ChangePage(int dir);
  /// A swipe up is the next page, a swipe down the previous one.
  void TryLoadPage(Vec2 swipe);
  /// Pulling the list beyond its top is the previous page, beyond its bottom the next one.
  void TryLoadPage(const ScrollView* view);
  void ChangePageAllowed(bool allowed) { changePageAllowed = allowed; }

 private:
  void OnFrame() override;
  void UpdateResponsedLBData(const Responser::lb_GetBoardClass& answer, const lb_LeaderboardUser& entry,
                             int pageNumber);
  const std::vector<Ref<LBUiBlock>>& Rows();

  std::optional<std::vector<Ref<LBUiBlock>>> rows_;
  bool loading_ = false;
  int loads_ = 0;  ///< Answers to an earlier load are dropped.
};

/// The leaderboard pop-up: a board, the list of boards to switch to, and the periods.
class LBPopUp : public InfoPopUP {
 public:
  Ref<LBDisplay> display;
  Ref<SwipeSelector> selector;  ///< Over the list of boards.

  /// The open one, or null.
  static LBPopUp* Instance();
  /// Opens the pop-up on the board, or shows the board in the open one. Nothing for a board that the
  /// catalogue doesn't have.
  static void ShowLeaderboard(const LeaderboardInfo& board);
  static void ShowLeaderboard(const std::string& id);
  /// On the first board.
  static void ShowLeaderboards();

  /// Takes the board, at its first page.
  void UpdateFunctionality(const Args& infos) override;
  /// Brings the shown board's entry of the list to the middle.
  void UpdateLeaderboardsList();

 private:
  void OnStart() override;
};

/// A small view of the board of the map played last, which opens the pop-up on it.
class LBComponent : public Component {
 public:
  Ref<LBDisplay> display;
  std::optional<LeaderboardInfo> lbinfo;

  void Refresh();
  void DisplayCurrent() const;

 private:
  void OnEnable() override { Refresh(); }
};

}  // namespace zv
