#pragma once

#include "engine/animation/animator.hpp"
#include "foundation/ui/show_hide_window.hpp"
#include "platform/store/review.hpp"

namespace zv {

/// The rate-the-app prompt: opened on every third run in which the menu comes up, until the player votes.
class vt_Main {
 public:
  /// The stored settings: the runs counted since the last prompt, and the stars given.
  static constexpr std::string_view kLaunchesKey = "VoteLaunches";
  static constexpr std::string_view kVoteKey = "Vote";
  static constexpr std::string_view kTemplate = "Templates/UI/VotePopUp";

  /// Counts this run once, and opens the prompt when its turn has come.
  static void Launch();
  /// Whether the player has voted.
  static bool CheckVote();
  /// Asks the store for its review dialog, with what the prompt's opening got.
  static void OpenRealReview();
  /// Keeps what the store answered to the request for review info.
  static void GetReviewFlow(const ReviewService::InfoAnswer& answer);

  static int& Launches();
  static int& LaunchNeed();
  static bool& FirstLaunchInSession();
};

/// The prompt itself: five stars that scale in, and a close button.
class vt_Component : public ShowHideWindow {
 public:
  std::string GPLink;
  Ref<Animator> ContantAnimator;  ///< Its integer "State" is the stars chosen.

  vt_Component() { autoShow = false; }

  void Show();
  void Hide() override;
  /// Five stars, and the store's review.
  void GoodVote();
  void BadVote(int stars);
  void SavePrefs(int stars);

 protected:
  void OnEnable() override { Show(); }

 private:
  void ShowStars(int stars);
};

/// Runs the prompt's check when its scene comes up.
class vt_GlobalController : public Component {
  void OnStart() override { vt_Main::Launch(); }
};

}  // namespace zv
