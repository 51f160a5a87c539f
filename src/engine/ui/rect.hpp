#pragma once

#include "engine/render/area.hpp"
#include "engine/scene/component.hpp"

namespace zv {

class Widget;

/// Room left on each side. In content: one number, [x, y] or [left, top, right, bottom].
struct Edges {
  float left = 0, top = 0, right = 0, bottom = 0;

  Vec2 Total() const { return {left + right, top + bottom}; }
  Area Inside(const Area& area) const { return {area.min + Vec2(left, bottom), area.max - Vec2(right, top)}; }
};
ZV_DECLARE_CODEC(Edges);

/// A point of a box, from 0 at the left or bottom to 1. In content: `top-left`, `center`... or [x, y].
struct Align : Vec2 {
  Align(float across = 0.5f, float up = 0.5f) : Vec2(across, up) {}
};
ZV_DECLARE_CODEC(Align);

/// The two points of the parent that a rectangle's corners follow, and the pivot that goes with them.
/// In content: an Align, `fill`, `fill-top`... or [minX, minY, maxX, maxY].
struct Anchors {
  Vec2 min{0};
  Vec2 max{1};
  Vec2 pivot{0.5f};
};
ZV_DECLARE_CODEC(Anchors);

/// Along which axes a rectangle takes the size of its text or layout.
enum class Fit { none, width, height, both };

/// Where an object lies on its canvas. It sets the object's x and y; scale and rotation are the object's
/// own, about the pivot. World positions under a canvas are screen pixels.
class Rect final : public Component {
 public:
  /// The object's rectangle; one that has none gets one that fills its parent.
  static Rect* Of(Object* object);

  /// The anchored position: of the pivot from the anchors, y up. In a layout, a shift from the place given.
  Vec2 pos{0};
  /// Added to the room between the anchors, so the size itself where they coincide; there 0 stands for the
  /// content's size. In a layout, 0 leaves that axis to the layout.
  Vec2 size{0};
  Edges margin;  ///< Taken off the parent before the anchors apply.
  Fit fit = Fit::none;
  Vec2 minSize{0};
  Vec2 maxSize{0};  ///< 0 sets no limit.
  float grow = 0;   ///< Its share of the spare room of a row or column.
  bool ignoreLayout = false;
  bool collapse = false;  ///< It takes no room in a layout while its text, icon or layout is empty.
  /// Without them it is centred along an axis that has a size or fits, and fills the other.
  std::optional<Anchors> anchor;
  std::optional<Align> pivot;

  Vec2 AnchorMin() const { return Anchoring().min; }
  Vec2 AnchorMax() const { return Anchoring().max; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot ? Vec2(*pivot) : Anchoring().pivot; }
  void SetPivot(Vec2 point) { pivot = Align(point.x, point.y); }

  // As last laid out, which happens after the late frame. Canvas::LayOutNow brings them up to date.
  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  /// Around the pivot, in canvas units.
  Area LocalArea() const;
  /// In screen pixels, with every scale and rotation applied.
  Area ScreenArea() const;
  /// A screen point in canvas units from the pivot.
  Vec2 FromScreen(Vec2 point) const { return ToScreen().Undo(point); }
  Placement ToScreen() const;
  /// Where it would lie around its parent's pivot with `pos` at zero.
  Area RestArea() const { return LocalArea().Moved(rest_); }

  // For layouts.
  bool JoinsLayout() const;
  bool Fits(int axis) const { return fit == Fit::both || fit == (axis == 0 ? Fit::width : Fit::height); }
  /// Its own size if it has one, else its content's; within its limits.
  float WantedWidth() const;
  float WantedHeight(float width) const;
  float Limited(int axis, float length) const;
  /// What it was last given; zero before that.
  Vec2 PlacedSize() const { return placedSize_; }
  /// Puts it there, around its parent's pivot, shifted by `pos`.
  void Place(const Area& area);
  /// Puts it where its anchors say within the parent's area.
  void PlaceByAnchors(const Area& parent);
  /// The live widgets of this object, in order of enabling.
  const std::vector<Widget*>& Widgets() const { return widgets_; }

 private:
  friend class Widget;

  Anchors Anchoring() const;
  Area AnchoredArea(const Area& parent) const;
  /// Along `axis`; `width` is the room that a text may wrap to.
  float ContentLength(int axis, float width) const;
  void EnsurePlaced() const;

  std::vector<Widget*> widgets_;
  Vec2 placedSize_{0};
  Vec2 rest_{0};
  std::optional<Vec2> placedAt_;
};

}  // namespace zv
