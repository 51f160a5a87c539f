/*
 * Measures and places children in rows, columns and grids, and holds a rectangle to a ratio.
 * ContentLength says how much a layout wants, Arrange gives the children their areas, and both
 * rely on the same helpers so that measured and placed sizes agree. Rows and columns settle the
 * lengths first, then share spare room by `grow`, then walk along the line placing each child.
 * Axis 0 is x and axis 1 is y, which points up, so tops are at max.y.
 */
#include "engine/ui/layouts.hpp"

#include <numeric>

#include "engine/core/describe.hpp"

namespace zv {
namespace {

bool HoldsWidgets(const Object* object) {
  return object->Get<Rect>() || object->Get<Widget>() ||
         std::ranges::any_of(object->Children(), HoldsWidgets);
}

/// What a line of children takes with its gaps and their margins.
float Span(std::span<Rect* const> children, const std::vector<float>& lengths, int axis, float spacing) {
  // Three children with a spacing of 10 have 20 of gaps. The empty case is apart because size() -
  // 1 would wrap around. Callers may pass no lengths, to get gaps and margins alone.
  float total = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
  for (const Rect* child : children) total += child->margin.Total()[axis];
  return std::accumulate(lengths.begin(), lengths.end(), total);
}

/// Hands the room that is left to the children that grow.
void ShareSpare(std::span<Rect* const> children, std::vector<float>& lengths, int axis, float spare) {
  float weights = 0;
  for (const Rect* child : children) weights += child->grow;
  // Without a child that grows there is nothing to divide by, and the lengths stay.
  if (weights <= 0) return;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]->grow <= 0) continue;
    // A spare of 90 with weights 1 and 2 adds 30 and 60. A negative spare adds nothing but still
    // applies the limits. What a limit cuts from one child isn't passed on to the others.
    lengths[i] = children[i]->Limited(axis, lengths[i] + std::max(spare, 0.0f) * children[i]->grow / weights);
  }
}

/// Narrows the children that have no width of their own, so that their texts wrap or end in dots.
void ShareLack(std::span<Rect* const> children, std::vector<float>& widths, float lack) {
  const auto yields = [&](std::size_t i) { return children[i]->size.x <= 0 && !children[i]->Fits(0); };
  float yielding = 0;
  for (std::size_t i = 0; i < children.size(); ++i) yielding += yields(i) ? widths[i] : 0;
  if (yielding <= 0) return;
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Each gives up the same proportion: a lack of 30 over widths 100 and 50 scales both by 0.8,
    // to 80 and 40.
    if (yields(i)) widths[i] = children[i]->Limited(0, widths[i] * (1 - lack / yielding));
  }
}

bool HasOwnLength(const Rect& child, int axis) {
  return child.size[axis] > 0 || child.Fits(axis);
}

float WidthInColumn(const Rect& child, float room) {
  room -= child.margin.Total().x;
  // A child that fits its content stops at the room; one with a set width may exceed it; the rest
  // fill it.
  if (child.Fits(0)) return std::min(child.WantedWidth(), room);
  return child.Limited(0, child.size.x > 0 ? child.size.x : room);
}

}  // namespace

Rect* RectIfWidget(Object* object) {
  if (Rect* rect = object->Get<Rect>()) return rect;
  return HoldsWidgets(object) ? Rect::Of(object) : nullptr;
}

std::vector<Rect*> LaidOutChildren(const Object* object) {
  std::vector<Rect*> children;
  children.reserve(object->Children().size());
  for (Object* child : object->Children()) {
    // Inactive children are skipped before RectIfWidget, so no rectangle is made for them here.
    Rect* rect = child->ActiveSelf() ? RectIfWidget(child) : nullptr;
    if (rect && rect->JoinsLayout()) children.push_back(rect);
  }
  return children;
}

ZV_DESCRIBE(Layout, Widget) {
  ZV_FIELDS(padding, align);
}

bool Layout::IsBlank() const {
  return std::ranges::none_of(object->Children(), &Object::ActiveSelf);
}

ZV_DESCRIBE(RowLayout, Layout) {
  ZV_FIELDS(spacing);
}

std::vector<float> RowLayout::Widths(std::span<Rect* const> children, float room) const {
  std::vector<float> widths;
  widths.reserve(children.size());
  // A child that grows starts from its `size`, not its content, so two with equal weights and no
  // size split a room of 300 into 150 each, whatever they hold.
  for (const Rect* child : children) widths.push_back(child->grow > 0 ? child->size.x : child->WantedWidth());
  const float spare = room - Span(children, widths, 0, spacing);
  if (spare < 0) ShareLack(children, widths, -spare);
  ShareSpare(children, widths, 0, spare);
  return widths;
}

float RowLayout::ContentLength(int axis, float width) const {
  const auto children = LaidOutChildren(object);
  if (axis == 0) {
    float total = padding.Total().x + Span(children, {}, 0, spacing);
    for (const Rect* child : children) total += child->WantedWidth();
    return total;
  }
  // Heights can depend on widths, as with wrapped text, so they are measured at the widths that
  // Arrange would give for this width.
  const auto widths = Widths(children, width - padding.Total().x);
  float height = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    height = std::max(height, children[i]->WantedHeight(widths[i]) + children[i]->margin.Total().y);
  }
  return height + padding.Total().y;
}

bool RowLayout::Arrange(const Area& area) {
  const auto children = LaidOutChildren(object);
  const Area room = padding.Inside(area);
  const auto widths = Widths(children, room.Size().x);
  // Room left over goes in front by align.x: 40 left at 0.5 starts the row 20 further in.
  float x = room.min.x + (room.Size().x - Span(children, widths, 0, spacing)) * align.x;
  for (std::size_t i = 0; i < children.size(); ++i) {
    Rect& child = *children[i];
    const float slotWidth = widths[i] + child.margin.Total().x;
    const Area slot = child.margin.Inside({{x, room.min.y}, {x + slotWidth, room.max.y}});
    // A child without a height of its own fills the slot, as far as its limits allow.
    const float height =
        HasOwnLength(child, 1) ? child.WantedHeight(widths[i]) : child.Limited(1, slot.Size().y);
    const float y = slot.min.y + (slot.Size().y - height) * align.y;
    child.Place({{slot.min.x, y}, {slot.max.x, y + height}});
    x += slotWidth + spacing;
  }
  return true;
}

ZV_DESCRIBE(ColumnLayout, Layout) {
  ZV_FIELDS(spacing);
}

float ColumnLayout::ContentLength(int axis, float width) const {
  const auto children = LaidOutChildren(object);
  float length = axis == 0 ? 0 : Span(children, {}, 1, spacing);
  for (const Rect* child : children) {
    if (axis == 0) {
      length = std::max(length, child->WantedWidth() + child->margin.Total().x);
    } else {
      // Uses the width the child will get in Arrange, since its height may follow from it.
      length += child->WantedHeight(WidthInColumn(*child, width - padding.Total().x));
    }
  }
  return length + padding.Total()[axis];
}

bool ColumnLayout::Arrange(const Area& area) {
  const auto children = LaidOutChildren(object);
  const Area room = padding.Inside(area);
  std::vector<float> widths;
  std::vector<float> heights;
  for (const Rect* child : children) {
    widths.push_back(WidthInColumn(*child, room.Size().x));
    // As in a row, a child that grows starts from its `size`, so that the weights alone share the
    // rest.
    heights.push_back(child->grow > 0 ? child->size.y : child->WantedHeight(widths.back()));
  }
  ShareSpare(children, heights, 1, room.Size().y - Span(children, heights, 1, spacing));
  // Span is taken again because growing children may have used up the spare. With 60 left, align.y
  // 1 starts at the top and 0 starts 60 lower.
  float y = room.max.y - (room.Size().y - Span(children, heights, 1, spacing)) * (1 - align.y);
  for (std::size_t i = 0; i < children.size(); ++i) {
    Rect& child = *children[i];
    const float slotHeight = heights[i] + child.margin.Total().y;
    const Area slot = child.margin.Inside({{room.min.x, y - slotHeight}, {room.max.x, y}});
    const float x = slot.min.x + (slot.Size().x - widths[i]) * align.x;
    child.Place({{x, slot.min.y}, {x + widths[i], slot.max.y}});
    y -= slotHeight + spacing;
  }
  return true;
}

ZV_DESCRIBE(GridLayout, Layout) {
  ZV_FIELDS(cell, spacing, columns, rows, stretch);
}

GridLayout::Plan GridLayout::PlanFor(Vec2 room, int children) const {
  const int fixed = rows > 0 && columns <= 0 ? 1 : 0;  // The axis whose count is known first.
  Plan plan{{columns, rows}, glm::max(cell, 1.0f), {}};
  // Only reached when neither count is set: `fixed` is 1 only if `rows` is above 0. The columns
  // are therefore the ones to find.
  if (plan.counts[fixed] <= 0) {
    // The last column needs no gap, so one spacing is added to the room: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The 0.01 keeps rounding from losing a column that just fits.
    plan.counts.x = std::max(1, static_cast<int>((room.x + spacing.x + 0.01f) / (plan.cell.x + spacing.x)));
  }
  // Rounded up: 7 children in 3 columns need 3 rows. When both counts are set, the columns hold
  // and the rows follow from the children.
  plan.counts[1 - fixed] = (children + plan.counts[fixed] - 1) / plan.counts[fixed];
  // Without children a count can be 0, and the max keeps its gaps from turning negative.
  const Vec2 gaps = glm::max(Vec2(plan.counts - 1), 0.0f) * spacing;
  if (stretch && room[fixed] > gaps[fixed]) {
    // Both sides scale by one factor, so cells keep their proportions. Three cells of 100 by 50
    // with 20 of gaps in a width of 620 double to 200 by 100; in a narrow room they shrink.
    plan.cell *= (room[fixed] - gaps[fixed]) / (static_cast<float>(plan.counts[fixed]) * plan.cell[fixed]);
  }
  plan.extent = Vec2(plan.counts) * plan.cell + gaps;
  return plan;
}

float GridLayout::ContentLength(int axis, float width) const {
  const auto count = static_cast<int>(LaidOutChildren(object).size());
  // Widths are asked for before heights are known, so a grid of fixed rows goes by its last height.
  const Vec2 room =
      Vec2(width, axis == 0 && rows > 0 && stretch ? GetRect().PlacedSize().y : 0) - padding.Total();
  return PlanFor(room, count).extent[axis] + padding.Total()[axis];
}

bool GridLayout::Arrange(const Area& area) {
  const auto children = LaidOutChildren(object);
  const Area room = padding.Inside(area);
  const Plan plan = PlanFor(room.Size(), static_cast<int>(children.size()));
  // The aligned grid's lower left corner, raised by its height.
  const Vec2 topLeft = room.min + (room.Size() - plan.extent) * Vec2(align) + Vec2(0, plan.extent.y);
  const bool byColumn = rows > 0 && columns <= 0;
  int index = 0;
  for (Rect* child : children) {
    // Rows count downwards, hence the minus: with 3 columns, index 4 is at (1, -1), the second
    // column of the second row.
    const Vec2 at = byColumn ? Vec2(index / plan.counts.y, -(index % plan.counts.y))
                             : Vec2(index % plan.counts.x, -(index / plan.counts.x));
    const Vec2 min = topLeft + at * (plan.cell + spacing) - Vec2(0, plan.cell.y);
    child->Place(child->margin.Inside({min, min + plan.cell}));
    ++index;
  }
  return true;
}

ZV_ENUM(AspectFitter::Mode, contain, cover, heightFromWidth, widthFromHeight);

ZV_DESCRIBE(AspectFitter, Widget) {
  ZV_FIELDS(ratio, mode);
}

float AspectFitter::ContentLength(int axis, float width) const {
  if (!(ratio > 0)) return 0;
  if (axis == 0) return mode == Mode::widthFromHeight ? GetRect().PlacedSize().y * ratio : 0;
  return mode == Mode::heightFromWidth ? width / ratio : 0;
}

void AspectFitter::Constrain(Area& area) const {
  // Written so that NaN fails as well; such ratios leave the area as it was.
  if (!(ratio > 0) || !std::isfinite(ratio)) return;
  Vec2 size = area.Size();
  const bool tooWide = size.x > size.y * ratio;
  // For ratio 2, an area of 400 by 100 is too wide: contain narrows it to 200 by 100, while cover
  // raises it to 400 by 200.
  const bool setsWidth = mode == Mode::widthFromHeight || (mode == Mode::contain && tooWide) ||
                         (mode == Mode::cover && !tooWide);
  size = setsWidth ? Vec2(size.y * ratio, size.y) : Vec2(size.x, size.x / ratio);
  const Vec2 pivot = GetRect().Pivot();
  // The point at the pivot stays where it was while the size changes around it.
  const Vec2 min = area.At(pivot) - size * pivot;
  area = {min, min + size};
}

}  // namespace zv
