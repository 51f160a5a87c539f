#pragma once

#include "engine/ui/widget.hpp"

namespace zv {

/// The root of a screen: it covers the window, and is at least 1920 by 1080 units large.
/// Inside another canvas it only lifts its object to its own `order`, out of any mask.
class Canvas final : public Widget {
 public:
  /// An object with live widgets, as it is shown.
  struct Shown {
    Ref<Rect> rect;
    Inherited inherited;
  };

  int order = 0;  ///< Higher ones are drawn later and hit first.

  /// Screen pixels to a canvas unit.
  static float ScaleFactor();
  /// Lays out every canvas at once, for code that can't wait for the end of the frame.
  static void LayOutNow();
  /// Everything that is on the screen, back to front.
  static std::vector<Shown> ShownObjects(bool forDrawing = false);
  /// Adds all canvases to the list.
  static void DrawAll(DrawList& list);

  void Affect(Inherited& inherited) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Fades everything in its object, and switches its input.
class CanvasGroup final : public Widget {
 public:
  float alpha = 1;
  bool interactable = true;  ///< While false, the controls inside don't react.
  bool blocksInput = true;   ///< While false, fingers pass through.

  void Affect(Inherited& inherited) const override;
};

/// Cuts off what reaches out of its rectangle, for the eye and for fingers.
class Mask final : public Widget {
 public:
  bool fitContent = false;  ///< It wants as much room as its first child.

  float ContentLength(int axis, float width) const override;
  void Affect(Inherited& inherited) const override;
};

}  // namespace zv
