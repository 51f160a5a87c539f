#pragma once

#include "engine/scene/component.hpp"
#include "gameplay/multiplayer/rooms/room_types.hpp"

namespace zv {

class respawnTrigger;
class VRelController;
class VRelSpectator;

/// Runs one attempt at a map: gets a room, spawns the player or a spectator, and respawns, restarts and
/// leaves.
class GameManager : public Component, public IMultiplierListener {
 public:
  static constexpr const char* kSpawnTag = "PlayerSpPoint";

  bool isTestMode = false;
  Ref<Object> view_canvas;    ///< The spectator's screen.
  Ref<Object> loadingPan;     ///< Covers everything while there is nobody to play or watch.
  Ref<Object> PreloadCamera;  ///< Draws until a player's or spectator's camera does.
  std::vector<Ref<respawnTrigger>> respawn_point;  ///< By rising id.

  static GameManager* Instance();

  // These three outlive the scene.
  static float& RecordTimer();     ///< The run time, in seconds.
  static float& AlottedTimer();    ///< Seconds left of the map's allotted time.
  static int& LastRespawnPoint();  ///< The last checkpoint reached, counting from 1; 0 for none.
  static void ResetVariables();

  /// In test mode the player never falls.
  static bool IsTestMode();

  // Each is null while there is none.
  static Object* PlayerSpawnPoint();
  static Object* PlayerLocal();
  static VRelController* Controller();
  static Object* SpectatorLocal();
  static VRelSpectator* Spectator();

  /// Puts the local player or a spectator in the place of the other.
  void GeneratePlayer(bool spectator);
  /// Places the player, once both it and the map are there. With `debug`, a missing player is an error.
  void MapLoaded(bool debug);
  /// To the last checkpoint, or else to the start with the clock at 0.
  void playerRespawn(Object* target);
  /// To the start, with the clock at 0.
  static void ResetController(Object* target);
  /// `reacher` has reached a checkpoint. Only the local player counts, and only a later checkpoint.
  static void setRespawn(int number, Object* reacher);

  static void PauseOn();
  static void PauseOff();
  void gameRestart();
  void gameExit();
  void gameNext();
  /// With `reconnect`, the run is loaded anew by way of the lobby.
  static void SpectateMode(bool value, bool reconnect);

  static void Logging(const std::string& action, const std::string& info, const std::string& moreInfo = {});
  static void openTerms();
  static void openPrivacy();

  std::vector<RoomType> ControlledTypes() const override;
  bool JoinSucceed() const override { return _joinSucceed; }
  void SetJoinSucceed(bool value) override;
  void MSPlayerConnectionChanged(const UserInfo& user, bool connected) override;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void SpawnPlayer();
  void SpawnSpectator();
  Object* Spawn(const std::string& templateName, const std::string& name) const;
  void ShowScreenFor(bool spectator) const;
  void CoverRun() const;
  Routine ReturnToMenu();
  /// At the start with the clock at 0, and ready to go.
  void HoldAtStart(VRelController& controller);

  bool _joinSucceed = false;
  bool heldAtStart_ = false;  ///< The runner stood at the start for the round that runs or is next.
  Ref<Object> spawnPoint_, player_, spectator_;
};

}  // namespace zv
