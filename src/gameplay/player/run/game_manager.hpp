#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// Runs one attempt at a map.
class GameManager : public Component {
 public:
  static constexpr const char* kSpawnTag = "PlayerSpPoint";

  static GameManager* Instance();

  // These three outlive the scene.
  static float& RecordTimer();     ///< The run time, in seconds.
  static float& AlottedTimer();    ///< Seconds left of the map's allotted time.
  static int& LastRespawnPoint();  ///< The last checkpoint reached, counting from 1; 0 for none.

  /// In test mode the player never falls.
  static bool IsTestMode();
  /// `reacher` has reached a checkpoint. Only the local player counts, and only a later checkpoint.
  static void setRespawn(int number, Object* reacher);

  bool isTestMode = false;
};

}  // namespace zv
