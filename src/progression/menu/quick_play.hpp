#pragma once

#include "engine/scene/component.hpp"
#include "progression/maps/maps_manager.hpp"

namespace zv {

/// Quick play: launches a random map of the chosen difficulty, and reaches the lobby for the menu.
class MapsComponentController : public Component {
 public:
  Ref<Object> loadingSplashScreen;

  /// Null outside the menu.
  static MapsComponentController* Instance();
  // The choices outlive the scene.
  static MapLaunchType& CurrentMapType();
  static std::string& SDifficulty();
  /// "Race" for a race.
  static std::string& SMode();

  void LaunchWithSelectedSettings();
  /// Any map of the section, open or not.
  static void LaunchRandomMap(const std::string& section);
  static void LaunchMap(const std::string& itemId);
  /// A map of the list by id, to play alone.
  static void LaunchMapAlone(const std::string& id);

  /// Behind the splash. A failure opens the section "singleplayer".
  void TryConnectToLoby(std::function<void(bool)> result = nullptr);
  /// For a section that is of no use without the lobby: a failure closes it first.
  void ConnectOrGoBack();
  static void DisconnectForOffline();
  /// Online when the server could be reached, else alone.
  static void CalculateNetworkMode();
  static MapLaunchType CurrentType();
};

/// One choice of quick play, marked while it holds: a difficulty, or else a mode with its launch type.
class QuickPlayOption : public Component {
 public:
  std::string difficulty;
  std::string mode;
  MapLaunchType launchType = MapLaunchType::multiplayer;
  Ref<Object> whenChosen;

  void Choose() const;

 private:
  void OnFrame() override;
};

}  // namespace zv
