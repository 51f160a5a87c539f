#pragma once

#include "foundation/events/event_blocks.hpp"

namespace zv {

/// The menu's sign-in button, name field and leaderboard buttons. It shows who the player is as it comes up.
class SocialApiComponent : public Component {
 public:
  /// Signs in, and offers to restore the account's saved game.
  void TrySingIn();
  static void EditLocalUserName(const std::string& name);
  /// For a name field: a blank name is refused, and the name that holds is shown.
  void Rename(const std::string& typed) const;
  static void ShowBestScores();
  static void ShowLastMapRecords();
  /// Nothing for a map that the list doesn't have.
  static void ShowMapRecords(const std::string& id);

  BoolEventGroup ifAuthenticated;
  StringSceneEventFormated onUserNameUpdate;
  StringSceneEventFormated onUserIdDisplay;
  StringSceneEventFormated onDeviceIdDisplay;
  StringSceneEventFormated onVersionDisplay;

 protected:
  void OnCreate() override;

 private:
  void ShowPlayer() const;
};

}  // namespace zv
