/*
 * Turns marked-up text into characters that each carry a colour and a weight. ParseMarkup walks
 * the decoded text and offers what stands between angle brackets to a Styler, which keeps track of
 * the open tags; whatever it turns down is added character by character as ordinary text. Escaping
 * and stripping rest on the same parser: one writes a tag that parses back to "<", the other
 * parses and keeps only the characters.
 */
#include "engine/render/markup.hpp"

#include <charconv>

#include "engine/core/text.hpp"

namespace zv {
namespace {

// Counts the closing bracket. The longest colour, in quotes and with alpha, takes 18; the limit
// also keeps a stray "<" from searching the whole text.
constexpr std::size_t kLongestTag = 24;
constexpr std::string_view kColorTag = "color=";
constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"white", "#ffffff"}, {"black", "#000000"},  {"red", "#ff0000"},  {"green", "#00c853"},
    {"blue", "#3d7bff"},  {"yellow", "#ffff00"}, {"cyan", "#00ffff"}, {"orange", "#ffa500"}};

std::optional<Color> ParseColor(std::string_view text) {
  if (text.size() > 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  for (const auto& [name, digits] : kNamedColors) {
    // A name becomes its digits and then takes the same path as a written colour.
    if (text == name) text = digits;
  }
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t rgba = 0;
  const char* end = text.data() + text.size();
  // Stopping early means that something was no hex digit, as in "#12x456".
  if (std::from_chars(text.data() + 1, end, rgba, 16).ptr != end) return std::nullopt;
  // Six digits get a full alpha: ff0000 becomes ff0000ff.
  if (text.size() == 7) rgba = rgba << 8 | 0xff;
  const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

/// Collects characters under the tags that are open.
class Styler {
 public:
  void Add(char32_t character) {
    result.push_back({character, colors_.empty() ? std::nullopt : std::optional(colors_.back()), bold_ > 0});
  }

  /// False when this is no tag of ours.
  bool Apply(std::string_view tag) {
    if (tag == "lt") {
      Add('<');
    } else if (tag == "b") {
      ++bold_;
    } else if (tag == "/b" && bold_ > 0) {
      // A closing tag with nothing open fails its condition, falls through to the colour branch
      // and is refused there, so it shows as text.
      --bold_;
    } else if (tag == "/color" && !colors_.empty()) {
      colors_.pop_back();
    } else {
      const auto color = tag.starts_with(kColorTag) ? ParseColor(tag.substr(kColorTag.size())) : std::nullopt;
      if (!color) return false;
      colors_.push_back(*color);
    }
    return true;
  }

  std::vector<StyledCharacter> result;

 private:
  // A stack, so that a closing tag brings back the colour around it.
  std::vector<Color> colors_;
  int bold_ = 0;
};

}  // namespace

std::vector<StyledCharacter> ParseMarkup(std::string_view text, bool literal) {
  const std::u32string characters = DecodeUtf8(text);
  Styler styler;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (!literal && characters[i] == '<') {
      const auto rest = std::u32string_view(characters).substr(i + 1, kLongestTag);
      const std::size_t length = rest.find('>');
      if (length != rest.npos && styler.Apply(ToLower(EncodeUtf8(rest.substr(0, length))))) {
        // Lands on the ">", and the loop steps past it: for "<b>x", i goes from 0 to 2, and then
        // to 3.
        i += length + 1;
        continue;
      }
    }
    styler.Add(characters[i]);
  }
  return std::move(styler.result);
}

std::string EscapeMarkup(std::string_view text) {
  return ReplaceAll(text, "<", "<lt>");
}

std::string StripMarkup(std::string_view text) {
  std::u32string plain;
  for (const StyledCharacter& styled : ParseMarkup(text)) plain += styled.character;
  return EncodeUtf8(plain);
}

}  // namespace zv
