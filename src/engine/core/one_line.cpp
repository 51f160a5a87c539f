#include "engine/core/one_line.hpp"

#include <utility>

namespace zv {

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  bool blankDue = false;
  // Byte by byte: a control character or a blank is never part of a longer UTF-8 sequence.
  for (const char character : text) {
    if (static_cast<unsigned char>(character) < ' ') continue;
    if (character == ' ') {
      blankDue = !line.empty();
      continue;
    }
    if (std::exchange(blankDue, false)) line += ' ';
    line += character;
  }
  return line;
}

}  // namespace zv
