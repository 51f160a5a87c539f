/*
 * Copies a label's shown text, strikes text through and shows positive numbers.
 */
#include "foundation/ui/text_tools.hpp"

#include "engine/core/describe.hpp"
#include "engine/input/desktop.hpp"

namespace zv {

void ClickTextToCopy::Copy() const {
  Desktop::SetClipboard(text_->ShownText());
}

std::string RuntimeTextStyleChanging::StrikeThrough(std::string_view s) {
  constexpr char32_t kCombiningStroke = 0x336;
  std::u32string struck;
  // A combining mark attaches to the character before it, so the stroke comes second: "ab" becomes
  // four code points.
  for (const char32_t character : DecodeUtf8(s)) struck += {character, kCombiningStroke};
  return EncodeUtf8(struck);
}

void UIExtensions::GenerateValue(Text* text, float value) {
  if (!text) return;
  text->SetEnabled(value > 0);
  if (value > 0) text->text = ToText(value);
}

ZV_DESCRIBE(ClickTextToCopy, Component) {
  ZV_OPERATIONS(Copy);
}

}  // namespace zv
