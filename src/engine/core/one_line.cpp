#include "engine/core/one_line.hpp"

#include <array>
#include <utility>

namespace zv {
namespace {

/// The UTF-8 forms of the wide and fixed-width blanks and of the line and paragraph separators, which pad a
/// text or break it as a blank does.
constexpr std::array<std::string_view, 17> kOtherBlanks = {
    "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u3000",
};

/// The length of the blank that the text starts with; 0 when it starts with anything else.
std::size_t BlankAt(std::string_view text) {
  if (text.front() == ' ') return 1;
  for (const std::string_view blank : kOtherBlanks) {
    if (text.starts_with(blank)) return blank.size();
  }
  return 0;
}

/// Whether the text starts with a control character: one below a blank, or one of the C1 set
/// (U+0080 to U+009F), which can end a line too.
std::size_t ControlAt(std::string_view text) {
  const auto first = static_cast<unsigned char>(text.front());
  if (first < ' ') return 1;
  const bool c1 = first == 0xC2 && text.size() > 1 && static_cast<unsigned char>(text[1]) <= 0x9F;
  return c1 ? 2 : 0;
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  bool blankDue = false;
  // A control character or a blank is never part of a longer UTF-8 sequence, so every other byte is kept.
  while (!text.empty()) {
    if (const std::size_t control = ControlAt(text)) {
      text.remove_prefix(control);
    } else if (const std::size_t blank = BlankAt(text)) {
      blankDue = !line.empty();
      text.remove_prefix(blank);
    } else {
      if (std::exchange(blankDue, false)) line += ' ';
      line += text.front();
      text.remove_prefix(1);
    }
  }
  return line;
}

}  // namespace zv
