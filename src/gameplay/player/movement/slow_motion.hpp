#pragma once

#include <map>

#include "engine/scene/component.hpp"
#include "foundation/assets/sorted_scriptable.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

// The coefficients that the game reads.
inline constexpr const char* kGravityCoef = "GravityCoef";
inline constexpr const char* kFrontMoveCoef = "FrontMoveCoef";
inline constexpr const char* kRotationSensivity = "RotationSensivity";
inline constexpr const char* kAnimationSensivity = "AnimationSensivity";
inline constexpr const char* kCameraFOVCoef = "CameraFOVCoef";

/// One coefficient, between its normal value and its value in slow motion.
struct SlowMotionParameter {
  std::string id;
  float referenceValue = 1;  ///< The normal value, as its last reader gave it.
  float slowMotionValue = 0;
  float lerpCoef = 0;  ///< Blend rate per second.
  float CurrentValue = 1;

  /// True once it has reached its target.
  bool Blend(bool activated, float dt);
};

/// The data asset of slow motion.
struct SlowMotionParametrs : SortedScriptable {
  std::vector<SlowMotionParameter> parameters;
  float activatedDuration = 0;  ///< Seconds.

  /// The server's copy replaces this one.
  void CompareLocalAndRemoteData(const SortedScriptable& remote) override;
};

/// Blends the coefficients in and out of slow motion, which ends by itself after a while.
class SlowMotionManager : public Component {
 public:
  using ParameterMap = std::map<std::string, SlowMotionParameter, std::less<>>;

  static SlowMotionManager* Instance();
  /// Null without a manager.
  static ParameterMap* Parameters();
  /// The coefficient as it is now; `normal` without a manager or for an unknown id.
  static float TryGetParameter(std::string_view id, float normal);

  bool Activated() const { return activated_; }
  void SetActivated(bool activated);

  bool keyToggles = true;  ///< The key R switches it, at no cost.
  BoolEventGroup onActivate;
  Event<float> onDurationProgressUpdate;  ///< From 0 to 1 while it lasts.

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  std::optional<ParameterMap> parameters_;
  float activationTimer_ = 0;
  bool isDirty_ = false;
  bool activated_ = false;
};

}  // namespace zv
