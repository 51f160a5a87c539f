#include "engine/ui/text.hpp"

#include "engine/core/describe.hpp"
#include "engine/render/draw_list.hpp"

namespace zv {

ZV_DESCRIBE(Text, Graphic) {
  ZV_FIELDS(text, size, weight, align, wrap, ellipsis, bestFit, minSize, literal, tabular, spacing,
            lineHeight, shadow, shadowOffset);
  ZV_OPERATIONS(SetText);
}

const std::vector<Letter>& Text::Letters() const {
  const TypeStyle style{weight, spacing, tabular, literal};
  if (text != shapedText_ || style != shapedStyle_) {
    shapedText_ = text;
    shapedStyle_ = style;
    letters_ = ShapeText(text, style);
    lengths_[0].frame = lengths_[1].frame = block_.frame = std::nullopt;
  }
  return letters_;
}

TextFrame Text::Frame(Vec2 box) const {
  const float full = std::max(size, 1.0f);
  return {box, full, bestFit ? std::max(minSize, 1.0f) : full, lineHeight, align, wrap, ellipsis};
}

const TextBlock& Text::Block() const {
  const auto& letters = Letters();
  const TextFrame frame = Frame(GetRect().Size());
  if (block_.frame != frame) block_ = {frame, LayOutText(letters, frame)};
  return block_.value;
}

float Text::ContentLength(int axis, float width) const {
  const auto& letters = Letters();
  const TextFrame frame = Frame({axis == 0 ? kUnbounded : width, kUnbounded});
  auto& cached = lengths_[axis];
  if (cached.frame != frame) cached = {frame, MeasureText(letters, frame)[axis]};
  return cached.value;
}

void Text::Draw(DrawList& list, const Area& area) {
  if (text.empty()) return;
  const TextBlock& block = Block();
  const Area reach{area.min - block.extent, area.max + block.extent};
  if (list.pen.toScreen.Around(reach).Within(list.pen.clip).Empty()) return;
  if (shadow.a > 0) list.AddText(block, area.min + shadowOffset, shadow.WithAlpha(shadow.a * color.a), true);
  list.AddText(block, area.min, color);
}

}  // namespace zv
