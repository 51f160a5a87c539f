#pragma once

#include "engine/ui/rect.hpp"

namespace zv {

class DrawList;

/// What an object hands down to everything in it.
struct Inherited {
  Placement toScreen;
  Area clip;  ///< In screen pixels.
  float alpha = 1;
  float pixelsPerUnit = 1;
  bool takesHits = true;
  bool forDrawing = false;  ///< Effects that must not move what a finger can hit apply only then.
  int order = 0;
};

/// Base of the components that live on a rectangle of a canvas.
/// A subclass that overrides OnEnable or OnDisable calls this class's too.
class Widget : public Component {
 public:
  Rect& GetRect() const;

  // What the canvas asks of each live widget, in this order.
  virtual bool IsBlank() const { return false; }
  /// The room that it wants along an axis; `width` is known when the height is asked for.
  virtual float ContentLength(int /*axis*/, float /*width*/) const { return 0; }
  /// May change where its own rectangle goes within the parent.
  virtual void Constrain(Area& /*area*/) const {}
  /// Places the children that take part in layouts and returns true, or leaves them to their anchors.
  virtual bool Arrange(const Area& /*area*/) { return false; }
  /// Applies to its own object and everything in it.
  virtual void Affect(Inherited& /*inherited*/) const {}
  virtual void Draw(DrawList& /*list*/, const Area& /*area*/) {}
  /// Whether a finger on its rectangle stops here.
  virtual bool TakesHits() const { return false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable Ref<Rect> rect_;
};

}  // namespace zv
