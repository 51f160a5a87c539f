#pragma once

#include "engine/ui/canvas.hpp"
#include "engine/ui/scroll_view.hpp"

namespace zv {

/// A window that scales in when it is shown and out when it is hidden.
class ShowHideWindow : public Component {
 public:
  enum class States { Show, Stop, Hide };

  Ref<CanvasGroup> canvasGroup;
  Ref<Object> BodyRect;
  float ScaleSpeed = 1;  ///< Along the diagonal: all the way takes 1.73 seconds at 1.
  Event<> OnShowStopEvent;
  Event<> OnHideStopEvent;
  bool autoShow = true;
  States State = States::Show;

  void Show();
  /// Scales out, then deactivates the object.
  virtual void Hide() { State = States::Hide; }
  void HideWithoutShowingLast() { State = States::Hide; }

  static void SetScrollDefault(ScrollView* scrollView);
  static void SetDefaultHorizontal(Rect* rect) { rect->pos.x = 0; }
  static void SetDefaultVertical(Rect* rect) { rect->pos.y = 0; }

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  /// True when the body was there already.
  bool ScaleTowards(float scale);
  void SetTakesInput(bool takesInput);
};

}  // namespace zv
