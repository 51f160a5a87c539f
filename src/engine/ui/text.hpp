#pragma once

#include "engine/render/text_layout.hpp"
#include "engine/ui/image.hpp"

namespace zv {

/// A text in its rectangle. It is set anew only when its words, style or box change.
class Text : public Graphic {
 public:
  std::string text;
  float size = 32;
  FontWeight weight = FontWeight::regular;
  Align align{0, 0.5f};
  bool wrap = true;
  bool ellipsis = true;  ///< Otherwise what doesn't fit reaches out of the box.
  bool bestFit = false;  ///< Shrinks as far as `minSize` to fit.
  float minSize = 16;
  bool literal = false;  ///< Markup is shown as it stands: for what players and servers wrote.
  bool tabular = false;  ///< All digits are equally wide, so that a running number stands still.
  float spacing = 0;     ///< Between letters, in font sizes.
  float lineHeight = Font::kLineHeight;
  Color shadow{0, 0, 0, 0};
  Vec2 shadowOffset{0, -3};

  void SetText(std::string words) { text = std::move(words); }
  /// The text without its markup.
  std::string ShownText() const { return literal ? text : StripMarkup(text); }
  /// The size that best fit chose, in canvas units.
  float FittedSize() const { return Block().size; }
  /// The letters as they lie in the rectangle now.
  const TextBlock& Block() const;

  bool IsBlank() const override { return text.empty(); }
  float ContentLength(int axis, float width) const override;
  void Draw(DrawList& list, const Area& area) override;

 private:
  /// The answer for the frame that was last asked about.
  template <class T>
  struct Cached {
    std::optional<TextFrame> frame;
    T value{};
  };

  const std::vector<Letter>& Letters() const;
  TextFrame Frame(Vec2 box) const;

  mutable std::string shapedText_;
  mutable TypeStyle shapedStyle_;
  mutable std::vector<Letter> letters_;
  mutable Cached<float> lengths_[2];
  mutable Cached<TextBlock> block_;
};

}  // namespace zv
