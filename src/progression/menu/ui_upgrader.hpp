#pragma once

#include "engine/ui/canvas.hpp"
#include "engine/ui/controls.hpp"
#include "progression/menu/grid_fill.hpp"

namespace zv {

/// Fits a screen's fonts and grids to the window, routes the back key to its buttons, and swipes between
/// two screens.
class UIUpgrader : public Component {
 public:
  using gridsizeaxis = GridFill::Axis;
  using autosp = GridFill::Spacing;

  /// Texts that follow the size that a best-fit text has found.
  struct FontsFromTarg {
    std::string name;
    Ref<Text> mainTarget;
    std::vector<Ref<Text>> targets;
    std::vector<float> scaling;  ///< One for each target.
  };
  /// A grid, and how it fills its rectangle.
  struct GridConatiner : GridFill {
    Ref<GridLayout> targetGrid;
    Edges startpadding;
  };
  /// Images that each show while their toggle is off.
  struct ToggleGroupConatiner {
    std::string name;
    std::vector<Ref<Toggle>> toggles;
    std::vector<Ref<Image>> graffics;
  };
  /// A button that the back key clicks while it is shown.
  struct EscapeEventConatiner {
    std::string name;
    Ref<Button> target_button;
    bool nobrakable = false;  ///< The key goes on to the next button too.
  };

  std::vector<FontsFromTarg> FontsFromTargets;
  std::vector<GridConatiner> ResizeGrids;
  std::vector<ToggleGroupConatiner> TogGroups;
  std::vector<EscapeEventConatiner> EscapeEvents;  ///< Most urgent first.
  std::vector<Ref<Object>> BlockEscapeOBjects;     ///< While one is shown, the back key does nothing.
  bool maincontroller = false;                     ///< It hands the back key to the others too.
  float SwipeSpeed = 8;
  float minswipe = 100;
  Ref<Rect> DefaultScreen;
  Ref<Rect> LastScreen;
  Ref<Rect> NextScreen;
  std::function<void()> onfinishanim;  ///< Runs once, when the next swipe has brought its screen in.
  Ref<Rect> targslide;
  int sliderdir = 0;  ///< Units a frame.

  void EscapeCheck() const;
  /// Clicks every button, shown or not.
  void EscapeAuto() const;

  /// How many screens are still on their way.
  int swipped() const { return lastMoving_ + nextMoving_; }
  void SwipeScreens();
  void SwipeFromLast(Rect* screen);
  void SwipeToLast();
  void SetLastScreen(Rect* screen);
  void SetNextScreen(Rect* screen);

  void ToggleGroupUpdate(int index) const;
  void SetSliderDir(int dir) { sliderdir = dir; }
  void SliderUp(Rect* strip) { targslide = strip; }
  void SliderReset() { targslide = nullptr; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void FollowFonts() const;
  void FillGrids() const;
  void Swipe();
  /// True once the screen is there.
  bool MoveRight(Rect& screen, float goal) const;
  void ShowBackButton(bool shown) const;
  /// The others that a main controller speaks for.
  std::vector<UIUpgrader*> Followers() const;

  Ref<Canvas> canvas_;
  mutable std::int64_t escapedAt_ = -1;  ///< The frame.
  bool lastMoving_ = false;
  bool nextMoving_ = false;
};

/// Hands an event to a UIUpgrader, to be raised when its next swipe ends.
class EveneSender : public Component {
 public:
  Ref<UIUpgrader> upgrader;
  Event<> mainevent;

  void UpdateEv();
};

}  // namespace zv
