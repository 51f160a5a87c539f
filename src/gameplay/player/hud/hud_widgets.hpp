#pragma once

#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// The small parts of the heads-up display.
namespace zv {

/// The frame-rate counter.
class fpsView : public Component {
 public:
  Ref<Text> fpsText;
  Ref<Image> toggleIcon;
  Asset<Sprite> pauseOkey;  ///< On the toggle while the counter is hidden.
  Asset<Sprite> pauseEmty;  ///< On the toggle while it is shown.
  int TargetFrameRate = 60;
  bool activated = false;

  void Activate(bool value);
  /// Flips the option that the counter follows.
  void Toggle() const;
  /// What is shown for the frames of one second: a lower target is made up to 60.
  static int ShownRate(int frames, int targetFrameRate);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  int framesps = 0;
  float val = 0;
};

/// Beside a button: keys click it, also while the mouse is captured. One press clicks one button, and none
/// while a pop-up is open.
class KeyShortcut : public Component {
 public:
  std::vector<Key> keys;

 protected:
  void OnFrame() override;
};

/// Beside a canvas group: it is seen only by those who play with a mouse, or only by those who don't.
class PointerFilter : public Component {
 public:
  bool forMouse = true;

 protected:
  void OnLateFrame() override;
};

/// Shows the local player's speed as a bar.
class SpeedGauge : public Component {
 public:
  Ref<Image> fill;
  float fullSpeed = 14;

 protected:
  void OnLateFrame() override;
};

/// Shows how many of the map's checkpoints are behind the player; nothing on a map without any.
class CheckpointCounter : public Component {
 public:
  Ref<Object> panel;
  Ref<Text> text;

 protected:
  void OnLateFrame() override;
};

/// Tells the scene about the map that is being loaded or played.
class MapCaption : public Component {
 public:
  Ref<Text> title;
  Ref<Text> difficulty;
  Ref<Image> picture;

 protected:
  void OnEnable() override;
};

}  // namespace zv
