#pragma once

#include "foundation/events/event_blocks.hpp"

namespace zv {

/// Base of the views of the season's progress. The model marks the live ones dirty whenever the progress
/// changes, and each refreshes in its next frame once there is progress to show.
class SPM_ProgressChangeListener : public Component {
 public:
  BoolEventGroup isWaitingForChange;  ///< Told the dirty flag whenever it is set.

  bool IsDirty() const { return isDirty_; }
  void SetIsDirty(bool dirty);

 protected:
  void OnCreate() override;
  /// Loads the progress anew and refreshes once it is there.
  void OnEnable() override;
  void OnFrame() override;
  virtual void OnProgressRefresh() { SetIsDirty(false); }

 private:
  bool isDirty_ = false;
};

/// The season at a glance: the level, the way to the next one and the time that is left.
class SPM_ProgressUI : public SPM_ProgressChangeListener {
 public:
  FloatSceneEvent progress;               ///< From 0 to 1, within the level.
  StringSceneEventFormated levelInfo;     ///< The number of levels reached.
  StringSceneEventFormated progressInfo;  ///< Points within the level, and the points that it takes.
  StringSceneEventFormated timeToEndLeft;
  BoolEventGroup ifSeasonAvailable;

  /// Until the season's end, by the server's clock.
  static Duration TimeLeft();
  bool Available() const { return available_; }
  void SetAvailable(bool available);

 protected:
  void OnFrame() override;
  void OnProgressRefresh() override;

 private:
  bool available_ = false;
};

/// Where the points stand within a level: the points that it starts at and those that reach it.
struct LevelSpan {
  int from = 0;
  int to = 0;

  /// From 0 to 1; 1 for a span without width.
  float Fraction(float points) const;
};

/// The span of the level that is being filled; before the first it starts at 0, and once every level
/// is reached it is that of the last one, full.
LevelSpan CurrentLevelSpan();

}  // namespace zv
