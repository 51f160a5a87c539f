#pragma once

#include "foundation/events/event_blocks.hpp"

namespace zv {

/// The launch step that tells the player when the remote setting "gpVersion" is newer than the game.
class VersionController : public Component {
 public:
  void Check(bool connectionReached);
  /// True when the step may end at once.
  bool VersionChecker();
  void IgnoreNewVersion() const { onCheckFinsih.Invoke(false); }
  /// Opens the game's page in the store.
  static void NewVersionDelegate();

  bool silentCheck = false;  ///< A newer version is ignored without asking.
  std::string iosStoreUrl;
  BoolEventGroup onCheckFinsih;  ///< False when a newer version was ignored.

 private:
  void Announce();
};

}  // namespace zv
