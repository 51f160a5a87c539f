/*
 * Sizes a grid's cells and gaps from the rectangle it must fill. Spare decides how much of the
 * room goes to spacing, Cell divides the rest among the columns and rows, and Apply writes the
 * results into the grid. Padding only returns the edges, so its caller has to set them.
 * GridLayoutPro runs Apply every frame while active, which lets the grid follow its target's size.
 */
#include "progression/menu/grid_fill.hpp"

#include "engine/core/describe.hpp"

namespace zv {
namespace {

bool IsSet(const std::vector<bool>& flags, std::size_t axis) {
  return axis < flags.size() && flags[axis];
}

}  // namespace

Vec2 GridFill::Spare(Vec2 room) const {
  const Vec2 given = spacing * (constraints - 1.0f);
  // Each part is what square cells leave on one axis when they fill the other. For 4 columns and 2
  // rows in 500 x 200, cells of 100 leave 100 across, while cells of 125 would need 250 down and
  // give -50.
  const Vec2 left{room.x - constraints.x * (room.y / constraints.y),
                  room.y - constraints.y * (room.x / constraints.x)};
  switch (AutoSpacing) {
    case Spacing::horizontal: return {left.x > 0 ? left.x : given.x, given.y};
    case Spacing::vertical: return {given.x, left.y > 0 ? left.y : given.y};
    case Spacing::none: return given;
    case Spacing::automatic: break;
  }
  // The two leftovers have opposite signs unless square cells fit exactly, so at most one axis
  // gains room.
  if (left.x >= 0 && left.y < 0) return {left.x + given.x, given.y};
  if (left.x < 0 && left.y >= 0) return {given.x, left.y + given.y};
  return Vec2(0);
}

Vec2 GridFill::Cell(Vec2 current, Vec2 room) const {
  Vec2 cell = (room - Spare(room)) / glm::trunc(constraints);
  if (GridsizeAxis == Axis::horizontal) return {cell.x, saveproportions ? cell.x * proportionval : current.y};
  if (GridsizeAxis == Axis::vertical) return {saveproportions ? cell.y * proportionval : current.x, cell.y};
  // Only the longer side is scaled; a square cell stays as it is.
  if (saveproportions && cell.x != cell.y) cell[cell.x > cell.y ? 0 : 1] *= proportionval;
  return cell;
}

void GridFill::Apply(GridLayout& grid, Vec2 room) const {
  // Cell divides by the truncated counts, so a count below 1 would mean dividing by zero.
  if (constraints.x < 1 || constraints.y < 1) return;
  grid.cell = Cell(grid.cell, room);
  if (grid.columns > 0) {
    grid.columns = static_cast<int>(constraints.x);
  } else if (grid.rows > 0) {
    grid.rows = static_cast<int>(constraints.y);
  }
  for (const int axis : {0, 1}) {
    // The horizontal outer flag halves the gaps of both axes.
    const float share = !IsSet(inspacing, axis) ? 0 : IsSet(outspacing, 0) ? 0.5f : 1;
    // With 100 spare and 4 columns, three gaps get 33.3 each, or 16.7 at half share. The lower
    // bound of 1 keeps a single column from dividing by zero.
    grid.spacing[axis] = share * Spare(room)[axis] / std::max(constraints[axis] - 1, 1.0f);
  }
}

Edges GridFill::Padding(Edges start, Vec2 room) const {
  if (constraints.x < 1 || constraints.y < 1) return start;
  Vec2 added;
  for (const int axis : {0, 1}) {
    const float share = IsSet(inspacing, axis) && IsSet(outspacing, 0) ? 0.5f
                        : IsSet(outspacing, axis)                      ? 1
                                                                       : 0;
    // Halved for the two sides: of 100 spare, each side gets 25 next to gaps that take 50, or 50
    // when there are no gaps.
    added[axis] = std::trunc(share * Spare(room)[axis] / 2);
  }
  return {start.left + added.x, start.top + added.y, start.right + added.x, start.bottom + added.y};
}

void GridLayoutPro::OnFrame() {
  auto* grid = object->Get<GridLayout>();
  if (isactive && grid) Apply(*grid, cotrlollerTarget->Size());
}

ZV_ENUM(GridFill::Axis, horizontal, vertical, all);
ZV_ENUM(GridFill::Spacing, horizontal, vertical, none, automatic);

ZV_DESCRIBE(GridFill) {
  ZV_FIELDS(name, isactive, cotrlollerTarget, constraints, spacing, GridsizeAxis, AutoSpacing,
            saveproportions, outspacing, inspacing, proportionval);
}

ZV_DESCRIBE(GridLayoutPro, Component) {
  ZV_FIELDS(name, isactive, cotrlollerTarget, constraints, spacing, GridsizeAxis, AutoSpacing,
            saveproportions, outspacing, inspacing, proportionval);
}

}  // namespace zv
