#pragma once

#include "engine/ui/widget.hpp"

namespace zv {

/// Base of the widgets that place their object's active children.
class Layout : public Widget {
 public:
  Edges padding;
  /// Where the children gather when they leave room.
  Align align{0, 1};

  bool IsBlank() const override;
};

/// Children side by side. Each takes its `size`, else its content's width, plus its share by `grow`;
/// it is as high as the row unless it has a height or fits it.
class RowLayout final : public Layout {
 public:
  RowLayout() { align = {0, 0.5f}; }

  float spacing = 0;

  float ContentLength(int axis, float width) const override;
  bool Arrange(const Area& area) override;

 private:
  std::vector<float> Widths(std::span<Rect* const> children, float room) const;
};

/// Children from top to bottom, by the rules of a row.
class ColumnLayout final : public Layout {
 public:
  ColumnLayout() { align = {0.5f, 1}; }

  float spacing = 0;

  float ContentLength(int axis, float width) const override;
  bool Arrange(const Area& area) override;
};

/// Children in equal cells: row by row, or column by column when the number of rows is fixed.
class GridLayout final : public Layout {
 public:
  Vec2 cell{100};
  Vec2 spacing{0};
  int columns = 0;  ///< With neither set, as many columns as fit.
  int rows = 0;
  bool stretch = false;  ///< Cells grow in proportion until they fill the width (the height, with `rows`).

  float ContentLength(int axis, float width) const override;
  bool Arrange(const Area& area) override;

 private:
  struct Plan {
    glm::ivec2 counts;
    Vec2 cell;
    Vec2 extent;
  };
  Plan PlanFor(Vec2 room, int children) const;
};

/// Holds its rectangle to a ratio of width to height, about the pivot.
class AspectFitter final : public Widget {
 public:
  enum class Mode { contain, cover, heightFromWidth, widthFromHeight };

  float ratio = 1;
  Mode mode = Mode::contain;

  float ContentLength(int axis, float width) const override;
  void Constrain(Area& area) const override;
};

/// The active children that a layout on `object` places.
std::vector<Rect*> LaidOutChildren(const Object* object);
/// The object's rectangle, made if there are widgets in it; null for one that has nothing to do with the UI.
Rect* RectIfWidget(Object* object);

}  // namespace zv
