#pragma once

#include "engine/scene/component.hpp"
#include "foundation/settings/settings.hpp"

namespace zv {

class Camera;

/// The first-person camera. Its pitch is the setting "CameraTilt", in whole degrees.
class CharacterCamera : public Component, public ISettingChangeListener {
 public:
  float defaultAngle = 15;
  float baseAngle = 15;  ///< Positive looks down.
  Ref<Camera> cam;
  float DefaultFov = 60;

  /// Looks up by some degrees, once the main-thread queue has run. Any thread may call it.
  void UpdateAngle(float value);
  /// Looks up by the part of a degree that a mouse has moved and the setting can't hold.
  void SetFineAngle(float degrees);
  /// Back to the default pitch; the setting stays.
  void Reset();

  void SettingChanged(const std::string& id, float value, bool force) override;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void ApplyPitch();

  float fineAngle_ = 0;
};

}  // namespace zv
