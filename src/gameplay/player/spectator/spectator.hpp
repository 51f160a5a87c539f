#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class AudioListener;
class Camera;
class SpectatorCamera;
class Text;
class VRelController;

/// Watches one player at a time, from behind or through its eyes. Only its owner's copy does anything.
class VRelSpectator : public Component {
 public:
  std::string spectatenick;
  Ref<Camera> sp_Camera;
  Ref<AudioListener> sp_Audio;
  Ref<SpectatorCamera> spectator_Camera;
  Ref<VRelController> target;
  bool isFpv = false;
  bool timeGo = false;
  float secondsCount = 0;

  /// A random one; another than the present one when there is a choice.
  void nextTarget();
  void changeView() { isFpv = !isFpv; }
  /// Makes the watched player one to be looked at again.
  void ResetTargetView() const;
  /// Tells the watched player that this spectator is gone.
  void sendExit() const;

  // Remote calls. They count only from the watched player.
  void RPC_SyncSpeed(float speed, float time) const;
  void RPC_PListSync(int count, const std::vector<std::string>& names) const;
  void RPC_TimeStart(float time);
  void RPC_TimeStop(float time);
  void RPC_WantForShow() const;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

  bool IsMine() const;
  bool SentByTarget() const;
  void TellTarget(const std::string& method) const;
  void UseOwnCamera(bool on) const;
  void ClearReadouts() const;

  Ref<Text> secondsText, speedText, host_View, host_List;
};

/// Follows the watched player from a distance; a finger swings it around.
class SpectatorCamera : public Component {
 public:
  Ref<Object> target;
  float distance = 1.5f;
  int cameraSpeed = 5;
  float xSpeed = 175;
  float ySpeed = 75;
  int yMinLimit = 10;
  int yMaxLimit = 80;
  float minDistance = 0.5f;
  float maxDistance = 1.5f;
  float x = 0;  ///< The yaw.
  float y = 0;  ///< The pitch.

 private:
  void OnStart() override;
  void OnFrame() override;
  Routine TakeAngles();
};

}  // namespace zv
