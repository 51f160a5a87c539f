/*
 * Shapes text into letters, breaks them into lines and places them in a box. ShapeText gives each
 * letter its width in font sizes, so the same letters can be tried at several sizes by dividing
 * the box's width instead of shaping them again. Lines are index ranges into those letters, found
 * by BreakLines for measuring and layout alike. LayOutText picks a size, breaks, drops the lines
 * that do not fit if an ellipsis is wanted, and sets the rest from the top down.
 */
#include "engine/render/text_layout.hpp"

#include <span>

namespace zv {
namespace {

constexpr char32_t kStrikeThrough = 0x336;
constexpr char32_t kEllipsis = 0x2026;
/// So that a text fits the box that was measured for it, whatever the rounding.
constexpr float kSlack = 0.05f;

/// A run of letters; its width is in font sizes.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0;
  bool splitsWord = false;
};

/// The line that starts at `begin`, and where the next one starts.
std::pair<Line, std::size_t> TakeLine(std::span<const Letter> letters, std::size_t begin, float limit) {
  Line line{begin, begin};
  // The line as it stood before the latest run of blanks, which is where it ends if the next word
  // does not fit.
  std::optional<Line> beforeBlank;
  std::size_t afterBlank = 0;
  for (; line.end < letters.size(); ++line.end) {
    const Letter& letter = letters[line.end];
    if (letter.character == '\n') return {line, line.end + 1};
    if (letter.character == ' ') {
      // Within a run of blanks the first one counts: "ab  cd" breaks after "b", and the next line
      // starts at "c". Blanks at the start of a line offer no break, and blanks never overflow the
      // limit themselves.
      if (line.end > begin && afterBlank != line.end) beforeBlank = line;
      afterBlank = line.end + 1;
    } else if (line.width + letter.advance > limit && line.end > begin) {
      if (beforeBlank) return {*beforeBlank, afterBlank};
      // The word has no blank before it on this line, so it is cut. At least one letter is always
      // taken, however narrow the box, or BreakLines would never advance.
      line.splitsWord = true;
      return {line, line.end};
    }
    line.width += letter.advance;
  }
  // One past the size ends the loop in BreakLines. The size itself means that an empty line
  // follows, so "a\n" gives two lines and an empty text gives one.
  return {line, letters.size() + 1};
}

std::vector<Line> BreakLines(std::span<const Letter> letters, const TextFrame& frame, float size) {
  const float limit = frame.wrap ? (frame.box.x + kSlack) / size : kUnbounded;
  std::vector<Line> lines;
  for (std::size_t begin = 0; begin <= letters.size();) {
    const auto [line, next] = TakeLine(letters, begin, limit);
    lines.push_back(line);
    begin = next;
  }
  return lines;
}

Vec2 Extent(const std::vector<Line>& lines, const TextFrame& frame, float size) {
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  return Vec2(width, static_cast<float>(lines.size()) * frame.lineHeight) * size;
}

bool Fits(std::span<const Letter> letters, const TextFrame& frame, float size) {
  const auto lines = BreakLines(letters, frame, size);
  const Vec2 extent = Extent(lines, frame, size);
  // A size that would cut a word counts as too large, so text shrinks before its words are split.
  return extent.x <= frame.box.x + kSlack && extent.y <= frame.box.y + kSlack &&
         std::ranges::none_of(lines, &Line::splitsWord);
}

float ChooseSize(std::span<const Letter> letters, const TextFrame& frame) {
  if (frame.minSize >= frame.size || Fits(letters, frame, frame.size)) return frame.size;
  float fitting = frame.minSize;
  // Halves the range in whole steps above `minSize`. From 16 to 32, with 26 the largest that fits,
  // it tries 24, 28, 26 and 27. `minSize` is never tested itself and is returned even when the
  // text overflows.
  for (float tooLarge = frame.size; tooLarge - fitting > 1;) {
    const float middle = fitting + std::ceil((tooLarge - fitting) / 2);
    (Fits(letters, frame, middle) ? fitting : tooLarge) = middle;
  }
  return fitting;
}

/// Shortens the line until an ellipsis fits behind it, and returns that ellipsis.
Letter Shorten(std::span<const Letter> letters, Line& line, float limit) {
  // The ellipsis takes the colour, weight and strike of the letter before it. `letters` must not
  // be empty.
  Letter dots = letters[line.end > 0 ? line.end - 1 : 0];
  dots.character = kEllipsis;
  dots.inset = 0;
  dots.advance = Font::Advance(kEllipsis, dots.weight);
  line.width += dots.advance;
  // Blanks before the ellipsis go too. A box too narrow for the ellipsis leaves it alone on the
  // line.
  while (line.end > line.begin && (line.width > limit || letters[line.end - 1].character == ' ')) {
    line.width -= letters[--line.end].advance;
  }
  return dots;
}

/// Lengthens the line to the next line break.
void RunOn(std::span<const Letter> letters, Line& line) {
  // The last line that is kept takes up the words wrapped after it, so that Shorten can fill the
  // width up to the ellipsis.
  line = TakeLine(letters, line.begin, kUnbounded).first;
}

}  // namespace

std::vector<Letter> ShapeText(std::string_view text, const TypeStyle& style) {
  std::vector<Letter> letters;
  for (auto [character, color, bold] : ParseMarkup(text, style.literal)) {
    // The mark changes the letter already stored and is then dropped, as are other control
    // characters except the line break.
    if (character == kStrikeThrough && !letters.empty()) letters.back().struck = true;
    if (character == '\t') character = ' ';
    if (character == kStrikeThrough || (character < ' ' && character != '\n')) continue;
    // Bold markup never makes a heavier style lighter.
    Letter letter{character, color, bold ? std::max(style.weight, FontWeight::bold) : style.weight};
    if (character != '\n') letter.advance = Font::Advance(character, letter.weight);
    if (style.tabular && character >= '0' && character <= '9') {
      // Centres a digit in the width of a zero. If "1" is 0.4 wide and "0" is 0.6, the inset is
      // 0.1 and the advance becomes 0.6.
      letter.inset = (Font::Advance('0', letter.weight) - letter.advance) / 2;
    }
    letter.advance += 2 * letter.inset + style.spacing;
    letters.push_back(letter);
  }
  return letters;
}

Vec2 MeasureText(const std::vector<Letter>& letters, const TextFrame& frame) {
  return Extent(BreakLines(letters, frame, frame.size), frame, frame.size);
}

TextBlock LayOutText(const std::vector<Letter>& letters, const TextFrame& frame) {
  TextBlock block;
  block.size = ChooseSize(letters, frame);
  auto lines = BreakLines(letters, frame, block.size);
  const float lineHeight = frame.lineHeight * block.size;
  // In a box 100 high, lines of 40 give floor(2.5) = 2.
  const float linesThatFit = std::max(1.0f, std::floor((frame.box.y + kSlack) / lineHeight));
  const bool dropsLines = frame.ellipsis && static_cast<float>(lines.size()) > linesThatFit;
  if (dropsLines) {
    lines.resize(static_cast<std::size_t>(linesThatFit));
    RunOn(letters, lines.back());
  }

  const float limit = (frame.box.x + kSlack) / block.size;
  block.lines = static_cast<int>(lines.size());
  block.extent.y = static_cast<float>(block.lines) * lineHeight;
  // Heights count from the bottom of the box: a text 40 high, centred in 100, has its top at 30 +
  // 40 = 70.
  const float top = (frame.box.y - block.extent.y) * frame.align.y + block.extent.y;
  // Capitals sit in the middle of their line, so that a caption looks centred on its button.
  Vec2 pen(0, top + (lineHeight - Font::kCapHeight * block.size) / 2);
  const auto place = [&](const Letter& letter) {
    block.letters.push_back({letter, pen});
    pen.x += letter.advance * block.size;
  };
  for (Line& line : lines) {
    const bool tooWide = frame.ellipsis && !frame.wrap && line.width > limit;
    const bool cut = !letters.empty() && (tooWide || (dropsLines && &line == &lines.back()));
    // Shorten changes the line's width, so it must run before the pen is aligned by that width.
    const Letter dots = cut ? Shorten(letters, line, limit) : Letter();
    pen = {(frame.box.x - line.width * block.size) * frame.align.x, pen.y - lineHeight};
    for (std::size_t i = line.begin; i < line.end; ++i) place(letters[i]);
    if (cut) place(dots);
    block.cut |= cut;
    block.extent.x = std::max(block.extent.x, line.width * block.size);
  }
  block.end = pen;
  return block;
}

}  // namespace zv
