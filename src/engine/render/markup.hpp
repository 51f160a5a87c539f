#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

// Markup in texts: <color=#rrggbb>, <color="#rrggbbaa">, <color=red> and <b>, with their closing tags,
// in any case; <lt> is a "<". Anything else in angle brackets is shown as it stands.
namespace zv {

/// One character, with what the tags around it say.
struct StyledCharacter {
  char32_t character = 0;
  std::optional<Color> color;
  bool bold = false;
};

/// A literal text has no tags.
std::vector<StyledCharacter> ParseMarkup(std::string_view text, bool literal = false);
/// Markup that shows `text` as it stands: for what a player or a server wrote.
std::string EscapeMarkup(std::string_view text);
/// What a reader sees of the markup.
std::string StripMarkup(std::string_view text);

}  // namespace zv
