#pragma once

#include "engine/physics/collider.hpp"

// The components that maps are built from.
namespace zv {

/// On a collider tagged "Teleport": where it sends the player.
class tpHandler : public Component {
 public:
  Ref<Object> dest_point;
};

/// On a trigger: throws the local player upwards.
class liftTrigger : public Component, public TriggerListener {
 public:
  Vec3 boost{0};

  void OnTriggerEnter(Collider& other) override;
};

/// On a trigger: a checkpoint. A map numbers them from 0 without gaps, in the order they are met.
class respawnTrigger : public Component, public TriggerListener {
 public:
  int respawnID = 0;
  Ref<Object> _point;

  /// Where the player comes back.
  Object* Point() const { return _point ? _point.Get() : object; }
  void OnTriggerEnter(Collider& other) override;
};

/// Glides its object to and fro and spins it, by the clock, so that it is the same at any frame rate.
class MovingPlatform : public Component {
 public:
  Vec3 travel{0};    ///< From where it is placed to its far end.
  float period = 4;  ///< Seconds there and back.
  float phase = 0;   ///< The share of a period that it starts at.
  Vec3 spin{0};      ///< Degrees a second.

  bool Travels() const { return travel != Vec3(0) && period > 0; }
  /// Where it will be in the world some seconds from now.
  Vec3 PositionIn(float seconds) const;
  /// The relay's time at which its clock stood at nought, as a text. Handed to the others of a room, it
  /// shows the platform in the same place to everyone.
  std::string Clock() const;
  void SyncClock(const std::string& start);
  /// Before the players that ride it.
  int Order() const override { return -20; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Vec3 LocalPositionAt(double time) const;

  Vec3 home_{0};
  Quat homeRotation_ = kNoRotation;
  double time_ = 0;
};

}  // namespace zv
