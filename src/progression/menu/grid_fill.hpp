#pragma once

#include "engine/ui/layouts.hpp"

namespace zv {

/// How a grid's cells and gaps are sized so that it fills a rectangle.
struct GridFill {
  /// Which sides of a cell are worked out.
  enum class Axis { horizontal, vertical, all };
  /// Along which axis the room that square cells would leave becomes spacing.
  enum class Spacing { horizontal, vertical, none, automatic };

  std::string name;
  bool isactive = true;
  Ref<Rect> cotrlollerTarget;  ///< The rectangle to fill.
  Vec2 constraints{1};         ///< Columns and rows.
  Vec2 spacing{0};
  Axis GridsizeAxis = Axis::horizontal;
  Spacing AutoSpacing = Spacing::horizontal;
  bool saveproportions = false;
  std::vector<bool> outspacing{false, false};  ///< Whether spare room goes around the cells,
  std::vector<bool> inspacing{true, true};     ///< and between them; across, then down.
  float proportionval = 0;

  /// The room that no cell takes.
  Vec2 Spare(Vec2 room) const;
  /// Sets the cell, the gaps, and the number of columns or rows.
  void Apply(GridLayout& grid, Vec2 room) const;
  /// The share of the spare room that goes around the cells, added to `start`.
  Edges Padding(Edges start, Vec2 room) const;

 private:
  Vec2 Cell(Vec2 current, Vec2 room) const;
};

/// Makes the grid of its own object fill a rectangle.
class GridLayoutPro : public Component, public GridFill {
 public:
  using Gridsizeaxis = Axis;
  using Autosp = Spacing;

 private:
  void OnFrame() override;
};

}  // namespace zv
