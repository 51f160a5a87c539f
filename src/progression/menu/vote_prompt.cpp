/*
 * Counts the launches of a player who has not voted, opens the rating prompt when enough have
 * passed, and stores the vote. Launch creates the prompt and asks the store for review info, which
 * arrives later in GetReviewFlow. A good vote spends that info on the store's dialog, while a bad
 * one is only saved. A stored vote other than 0 ends the prompts.
 */
#include "progression/menu/vote_prompt.hpp"

#include "engine/core/describe.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/ui/pop_ups.hpp"

namespace zv {
namespace {

constexpr int kGoodVote = 5;
constexpr std::string_view kStarsParameter = "State";

struct VoteMemory {
  int launches = 0;
  int launchNeed = 3;
  bool firstLaunchInSession = true;
  ReviewService* reviewManager = nullptr;
  std::optional<ReviewInfo> reviewInfo;
};

void StoreLaunches(int launches) {
  StoredSettings::SetInt(vt_Main::kLaunchesKey, launches);
  StoredSettings::Flush();
}

/// The store may show its dialog only with review info, which it is asked for when the prompt opens.
void RequestReviewFlow() {
  VoteMemory& memory = state<VoteMemory>();
  memory.reviewManager = FindService<ReviewService>();
  // Without the service the pointer stays null, and OpenRealReview then does nothing.
  if (memory.reviewManager) memory.reviewManager->RequestReviewFlow(vt_Main::GetReviewFlow);
}

}  // namespace

int& vt_Main::Launches() {
  return state<VoteMemory>().launches;
}

int& vt_Main::LaunchNeed() {
  return state<VoteMemory>().launchNeed;
}

bool& vt_Main::FirstLaunchInSession() {
  return state<VoteMemory>().firstLaunchInSession;
}

void vt_Main::Launch() {
  // Only the first call in a session counts, so coming back to the menu adds nothing.
  if (CheckVote() || !std::exchange(FirstLaunchInSession(), false)) return;
  if (StoredSettings::HasKey(kLaunchesKey)) Launches() = StoredSettings::GetInt(kLaunchesKey);
  StoreLaunches(++Launches());
  // With 2 launches stored and 3 needed, this launch makes 3 and the prompt opens; with 1 stored
  // it returns here.
  if (Launches() < LaunchNeed()) return;

  const Object* original = LoadTemplate(kTemplate);
  // Returning before the reset keeps the count, so the next session tries again.
  if (!original) return Debugger::Error("<vt_Main> [Launch] No prompt template " + std::string(kTemplate));
  Instantiate(original, MessageManager::MesCanvas());
  RequestReviewFlow();
  Launches() = 0;
  StoreLaunches(0);
}

bool vt_Main::CheckVote() {
  return StoredSettings::GetInt(kVoteKey) != 0;
}

void vt_Main::OpenRealReview() {
  Debugger::Log("<vt_Main> [OpenRealReview] Launch Review Flow");
  VoteMemory& memory = state<VoteMemory>();
  // The vote is saved by now, so if the store's answer failed or is still on its way, the player
  // just sees no dialog.
  if (!memory.reviewManager || !memory.reviewInfo) return;
  // Review info serves one dialog.
  const ReviewInfo info = *std::exchange(memory.reviewInfo, std::nullopt);
  memory.reviewManager->LaunchReviewFlow(info, [](const std::string& error) {
    if (!error.empty()) return Debugger::Error("<vt_Main> [ReviewFlowLaunched] Error Launching Review Flow");
    Debugger::Log("<vt_Main> [ReviewFlowLaunched] Review Flow Launched Success");
  });
}

// On an error the info is left as it was.
void vt_Main::GetReviewFlow(const ReviewService::InfoAnswer& answer) {
  if (!answer.error.empty()) return Debugger::Error("<vt_Main> [GetReviewFlow] Error requesting Review Flow");
  Debugger::Log("<vt_Main> [GetReviewFlow] Review Flow Requested Success");
  state<VoteMemory>().reviewInfo = answer.info;
}

void vt_Component::Show() {
  // Clears the stars before the window appears, so none from an earlier showing are seen.
  ShowStars(0);
  ShowHideWindow::Show();
  am_Stratum::Event("RateApp", "Open", "event");
}

void vt_Component::Hide() {
  ShowHideWindow::Hide();
  am_Stratum::Event("RateApp", "Close", "event");
}

// The vote is saved before the store's dialog is asked for, so it counts even if that dialog never
// opens.
void vt_Component::GoodVote() {
  ShowStars(kGoodVote);
  SavePrefs(kGoodVote);
  vt_Main::OpenRealReview();
}

void vt_Component::BadVote(int stars) {
  ShowStars(stars);
  SavePrefs(stars);
}

// The vote must not be 0, which CheckVote takes for no vote. The flush writes it out at once.
void vt_Component::SavePrefs(int stars) {
  am_Stratum::Event("RateApp", "Stars", std::to_string(stars));
  StoredSettings::SetInt(vt_Main::kVoteKey, stars);
  StoredSettings::Flush();
}

void vt_Component::ShowStars(int stars) {
  // The animator is optional; without it the vote still works, but no stars change.
  if (ContantAnimator) ContantAnimator->SetInteger(kStarsParameter, stars);
}

ZV_DESCRIBE(vt_Component, ShowHideWindow) {
  ZV_FIELDS(GPLink, ContantAnimator);
  ZV_OPERATIONS(Show, Hide, GoodVote, BadVote, SavePrefs);
}

ZV_DESCRIBE(vt_GlobalController, Component) {}

}  // namespace zv
