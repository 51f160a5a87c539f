#pragma once

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace zv {

/// Runs the loading screen: fetches the chosen map, and shows how far its download has come.
class MapLoadingScene : public Component {
 public:
  Ref<Object> loadingSplashScreen;
  Ref<Object> downloadingPanel;
  Ref<Text> progressText;
  Ref<Image> progressField;

  /// Gives the download up and returns to the menu.
  static void StopDownloading();

 protected:
  void OnStart() override;
  void OnFrame() override;
};

/// Puts a map that came as an object into the game scene.
class MapLoader : public Component {
 public:
  /// Before the run manager, which may have its room at once and then needs the spawn point.
  int Order() const override { return -50; }

 protected:
  void OnStart() override;
};

}  // namespace zv
