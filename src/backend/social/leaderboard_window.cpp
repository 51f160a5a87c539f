/*
 * Shows a leaderboard page in a display, and uses that display in a pop-up and in a small view for
 * the map played last. Both give the display a board and a page number and then call Refresh,
 * which asks the server for the page, then for the player's entry, and draws them when both are
 * there. Each load gets a number, and an answer whose number is no longer the latest is ignored.
 * Paging goes through ChangePage, which refuses while a load runs or until the scene has allowed
 * the next change.
 */
#include "backend/social/leaderboard_window.hpp"

#include "backend/player_standing.hpp"
#include "backend/social/social_api.hpp"
#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/settings/countries.hpp"
#include "foundation/threads/delayed_calls.hpp"

namespace zv {
namespace {

constexpr const char* kTemplate = "LBDisplay";
constexpr const char* kHeaderEnding = " - Top Players";
/// How long the loading view stays after a page has come, so that a quick answer doesn't flicker.
constexpr float kLoadingAfterglow = 0.5f;
constexpr float kSwipeThreshold = 0.5f;
/// How far beyond its ends the list is pulled to turn the page.
constexpr float kPullBeyondEnd = 0.03f;

LocalBoardPlayer LocalPlayer() {
  const auto* standing = FindService<PlayerStanding>();
  return {.name = SocialApiMain::GetLocalUserName(true),
          .countryCode = CultureExtenisons::GetCountryNumCode(CultureInfoStorage::LocalUserCountryInfo()),
          .isVip = standing && standing->IsVip()};
}

void Show(Object* optional, bool shown) {
  if (optional) optional->SetActive(shown);
}

}  // namespace

const std::vector<Ref<LBUiBlock>>& LBDisplay::Rows() {
  // Collected on first use and kept; UpdateResponsedLBData appends its copies here, so the list
  // stays in step with the rows it adds to content.
  if (!rows_) {
    rows_.emplace();
    for (Object* child : content->Children()) {
      if (auto* row = child->Get<LBUiBlock>()) rows_->emplace_back(row);
    }
  }
  return *rows_;
}

void LBDisplay::Refresh() {
  // Rows left from the previous page would otherwise show beneath a shorter one.
  for (const auto& row : Rows()) row->Hide();
  Loading(true);
  content->SetActive(false);
  Show(emptyObject, false);
  if (pageField) pageField->text = "Page " + std::to_string(page);
  if (!LocalLeaderboard) return;
  // The board and the page number are copied, because both members can change before the answers
  // come.
  const std::string board = LocalLeaderboard->id;
  // If load 1 is still open when load 2 starts, loads_ is 2 and the late answers of load 1 are
  // dropped.
  const int load = ++loads_;
  const int asked = page;
  const auto onEntry = [this, load, asked](const Responser::lb_GetBoardClass& answer) {
    return Bind(this, [this, load, asked, answer](const lb_LeaderboardUser& entry) {
      if (load != loads_) return;
      UpdateResponsedLBData(answer, entry, asked);
      content->SetActive(true);
      UpgradedEventsSingltone::CallDelayedAction(kLoadingAfterglow, Bind(this, [this, load] {
                                                   if (load == loads_) Loading(false);
                                                 }));
    });
  };
  SocialApiMain::GetLeaderboardValues(board, delta, page,
                                      Bind(this, [this, board, load, onEntry](const auto& answer) {
                                        if (load == loads_)
                                          SocialApiMain::GetLocalUserEntry(board, onEntry(answer));
                                      }));
}

void LBDisplay::Initialize(const LeaderboardInfo& board, int newPage) {
  LocalLeaderboard = board;
  page = newPage;
}

void LBDisplay::LBTimeDelta(LeaderboardTimeDeltaType period) {
  delta = period;
  Refresh();
}

void LBDisplay::Loading(bool loading) {
  loading_ = loading;
  Show(loadingObject, loading);
}

void LBDisplay::UpdateResponsedLBData(const Responser::lb_GetBoardClass& answer,
                                      const lb_LeaderboardUser& entry, int pageNumber) {
  const BoardLayout view = LayOutBoardPage(answer, entry, pageNumber, LocalPlayer());
  if (localScoreBlock) localScoreBlock->UpdateInfo(view.personal);
  Show(emptyObject, view.rows.empty());
  // Child 1 is the pattern for new rows, so with fewer than two children none are added.
  const Object* original = content->ChildCount() > 1 ? content->Child(1) : nullptr;
  for (std::size_t i = 0; i < view.rows.size(); ++i) {
    if (i >= Rows().size()) {
      // With 10 rows in the scene and 50 to show, 40 copies are made; with maxDisplayedScores at
      // 20 it stops after 10 copies.
      if (std::ssize(Rows()) >= maxDisplayedScores || !original) break;
      rows_->emplace_back(Instantiate(original, content)->Get<LBUiBlock>());
    }
    Rows()[i]->UpdateInfo(view.rows[i]);
  }
}

void LBDisplay::OnFrame() {
  if (loading_ && scrollRect) scrollRect->ScrollToTop();
}

void LBDisplay::ChangePage(int dir) {
  if (loading_ || !changePageAllowed) return;
  page += dir;
  // Going back from page 1 gives 0, which is set to 1 again without a load and without using up
  // the permission.
  if (page <= 0) {
    page = 1;
    return;
  }
  Refresh();
  // Stays false until the scene sets it again, so one long pull turns a single page even after the
  // load has ended.
  changePageAllowed = false;
}

void LBDisplay::TryLoadPage(Vec2 swipe) {
  if (std::abs(swipe.y) > kSwipeThreshold) ChangePage(swipe.y > 0 ? 1 : -1);
}

void LBDisplay::TryLoadPage(const ScrollView* view) {
  if (!view) return;
  const float position = view->NormalizedPosition().y;
  // The normalized position is 1 at the top and 0 at the bottom, so pages turn above 1.03 and
  // below -0.03.
  if (position > 1 + kPullBeyondEnd) ChangePage(-1);
  if (position < -kPullBeyondEnd) ChangePage(1);
}

LBPopUp* LBPopUp::Instance() {
  return FindInstance<LBPopUp>();
}

void LBPopUp::ShowLeaderboard(const LeaderboardInfo& board) {
  if (!SocialDataBase::Find(board.id)) return;
  LBPopUp* open = Instance();
  // A new pop-up is handed the board as an argument and loads in OnStart; an open one has started
  // already and needs the Refresh below.
  if (!open) return MessageManager::GenerateMessage(board.displayName, "", {}, [] {}, 0, kTemplate, {board});
  open->UpdateFunctionality({board});
  open->display->Refresh();
}

void LBPopUp::ShowLeaderboard(const std::string& id) {
  if (const LeaderboardInfo* board = SocialDataBase::Find(id)) ShowLeaderboard(*board);
}

void LBPopUp::ShowLeaderboards() {
  if (!SocialDataBase::Items().empty()) ShowLeaderboard(SocialDataBase::Items().front());
}

void LBPopUp::UpdateFunctionality(const Args& infos) {
  const auto* board = infos.empty() ? nullptr : std::any_cast<LeaderboardInfo>(&infos[0]);
  if (!board) return;
  display->LocalLeaderboard = *board;
  display->page = 1;
  if (headerField) headerField->text = board->displayName + kHeaderEnding;
  UpdateLeaderboardsList();
}

void LBPopUp::UpdateLeaderboardsList() {
  if (!selector || !display->LocalLeaderboard) return;
  const auto& boards = SocialDataBase::Items();
  const auto shown = std::ranges::find(boards, display->LocalLeaderboard->id, &LeaderboardInfo::id);
  // The board at index i is looked for at child i + 1: index 2 needs at least 4 children and
  // selects item 3.
  const int index = static_cast<int>(shown - boards.begin());
  // The list makes its entries when it comes up, and then asks again.
  if (shown == boards.end() || selector->contentObject->object->ChildCount() < index + 2) return;
  selector->SetItem(index + 1, false);
}

void LBPopUp::OnStart() {
  display->Refresh();
}

void LBComponent::Refresh() {
  const auto* standing = FindService<PlayerStanding>();
  // Without a standing, or for a map that has no board, the view keeps what it showed before.
  const LeaderboardInfo* board = standing ? SocialDataBase::Find(standing->LastMapName()) : nullptr;
  if (!board) return;
  lbinfo = *board;
  display->Initialize(*board, 1);
  display->Refresh();
}

void LBComponent::DisplayCurrent() const {
  if (lbinfo) LBPopUp::ShowLeaderboard(*lbinfo);
}

ZV_DESCRIBE(LBDisplay, Component) {
  ZV_FIELDS(content, loadingObject, scrollRect, localScoreBlock, pageField, emptyObject, delta,
            maxDisplayedScores, page, changePageAllowed, ScoresPerPage);
  ZV_OPERATIONS(Refresh, ChangePage, ChangePageAllowed);
  type.Operation("TryLoadPage", [](LBDisplay& display, Vec2 swipe) { display.TryLoadPage(swipe); });
  type.Operation("TryLoadPage", [](LBDisplay& display, ScrollView* view) { display.TryLoadPage(view); });
  // Setting this property starts a load, whereas writing the field delta only takes effect at the
  // next one.
  type.Property(
      "LBTimeDelta", [](const LBDisplay& display) { return display.LBTimeDelta(); },
      [](LBDisplay& display, LeaderboardTimeDeltaType period) { display.LBTimeDelta(period); });
  type.Property(
      "Loading", [](const LBDisplay& display) { return display.Loading(); },
      [](LBDisplay& display, bool loading) { display.Loading(loading); });
}

ZV_DESCRIBE(LBPopUp, InfoPopUP) {
  ZV_FIELDS(display, selector);
  ZV_OPERATIONS(UpdateLeaderboardsList);
}

ZV_DESCRIBE(LBComponent, Component) {
  ZV_FIELDS(display);
  ZV_OPERATIONS(Refresh, DisplayCurrent);
}

}  // namespace zv
