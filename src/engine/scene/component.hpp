#pragma once

#include "engine/core/app.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"

namespace zv {

/// Behaviour or data attached to an object. An exception in a notice is logged and the frame goes on.
class Component : public Tracked {
 public:
  /// Never null once the component is attached (that is, not yet in its constructor).
  Object* const& object = object_;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool IsLive() const { return live_; }
  /// Removes this component alone, at the end of the frame.
  void Destroy();

  /// Routines end when the object is deactivated or the component destroyed; disabling leaves them running.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutines() { zv::StopRoutines(this); }

  /// Components hear the per-frame notices by this number, lowest first, then in order of enabling.
  virtual int Order() const { return 0; }

 protected:
  /// Once, when the object is first active, enabled or not. References to others are already set.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first frame in which the component is live.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only after OnCreate.
  virtual void OnDestroy() {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

 private:
  // Override these freely. They are private because Component's own unsubscribe it from the notice.
  virtual void OnPhysicsStep();
  virtual void OnFrame();
  virtual void OnLateFrame();

  friend class World;
  friend class TreeBuilder;
  friend class Object;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool hasRoutines_ = false;
  std::uint8_t ignoredNotices_ = 0;
  std::uint8_t listedNotices_ = 0;
};

}  // namespace zv
