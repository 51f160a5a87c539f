#pragma once

#include "foundation/events/event_blocks.hpp"

namespace zv {

/// One piece of launch work. `onInitialize` starts it; the work reports back by SetProgress or SetResult
/// (`Result` in scenes).
class SceneLoadingStep : public Component {
 public:
  BoolEventGroup onInitialize;

  /// The first call starts the work.
  float GetProgress(bool connectionReached);
  void SetProgress(float value) { progress_ = value; }
  bool Result() const { return result_; }
  /// Ends the step, whether it went well or not.
  void SetResult(bool value);

 private:
  bool initialized_ = false;
  float progress_ = 0;
  bool result_ = false;
};

/// Drives the launch: runs its groups of steps one after another, then loads the next scene.
class SceneLoader : public Component {
 public:
  /// Steps that run side by side.
  struct LoadingStepGroup {
    std::string id;
    std::string displayName;
    std::vector<Ref<SceneLoadingStep>> steps;
  };

  std::string loadingSceneName;
  std::vector<LoadingStepGroup> stepGroups;
  FloatSceneEvent onTotalProgressUpdate;
  StringSceneEvent onTotalProgressUpdateString;
  std::string formating = "{0}";  ///< Of the progress in the text; when empty, the text is the name alone.
  bool ConnectionReached = true;

  /// Loads the active scene again, and every scene that was loaded on top of it.
  static void RestartCurrent();

 private:
  void OnStart() override { StartRoutine(TryLoad()); }
  Routine TryLoad();
  bool AllGroupsReady();
  void UpdateProgressInfo(float value) const;
  /// Has the next frame follow without the frame cap while the launch moves on; `where` is how far it is.
  void Hurry(std::pair<std::size_t, float> where);

  std::size_t currentGroup_ = 0;
  std::string currentStepName_;
  float groupProgress_ = 0;                              ///< Of the group polled last.
  std::pair<std::size_t, float> polledAt_{SIZE_MAX, 0};  ///< How far the launch was at the last poll.
  int idlePolls_ = 0;
};

/// Restarts the game from its first scene after a lost connection.
class ConnectionRestorer : public Component {
 public:
  static void Restore();
};

/// The start-up component of the first scene: goes on to the launch screen.
class chatOn : public Component {
  void OnStart() override;
};

}  // namespace zv
