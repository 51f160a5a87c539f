/*
 * Cuts, joins, searches, lowers and orders UTF-8 text. Cutting and searching work on bytes, while
 * lowering and ordering decode to code points through TakeCharacter and pass them to LowerLetter.
 * No state is kept between calls, and malformed input gives replacement characters instead of an
 * error.
 */
#include "engine/core/text.hpp"

#include <algorithm>
#include <array>
#include <bit>

namespace zv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t LowerLetter(char32_t c) {
  const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
  // In these ranges a capital stands 32 below its small letter, as A (0x41) and a (0x61) do; ×
  // lies among the Latin capitals but has no case.
  if (within('A', 'Z') || (within(U'À', U'Þ') && c != U'×') || within(U'Α', U'Ω') || within(U'А', U'Я'))
    return c + 32;
  return within(U'Ѐ', U'Џ') ? c + 80 : c;
}

/// A lower-case letter without its accent.
char32_t BaseLetter(char32_t c) {
  // One entry for each code point from U+00E0 to U+00FF: é (U+00E9) takes index 9, an e. The /
  // only holds the place of ÷.
  constexpr std::string_view kLatin = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
  return c >= U'à' && c <= U'ÿ' ? static_cast<char32_t>(kLatin[c - U'à']) : c;
}

/// Letters decide first, then accents, then case.
std::array<std::u32string, 3> SortKey(std::string_view text) {
  constexpr std::u32string_view kPunctuation = U" _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
  std::array<std::u32string, 3> key;
  for (const char32_t c : DecodeUtf8(text)) {
    const char32_t lower = LowerLetter(c);
    const auto mark = kPunctuation.find(c);
    // Punctuation ranks by its place in the list, 0 to 32; the rest moves up by 33 to stay behind
    // it, so 0 becomes 81 and a becomes 130.
    key[0] += static_cast<char32_t>(
        mark != std::u32string_view::npos ? mark : BaseLetter(lower) + kPunctuation.size());
    key[1] += lower;
    key[2] += lower == c ? U'0' : U'1';
  }
  return key;
}

/// Takes one character off the front.
char32_t TakeCharacter(std::string_view& text) {
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text[0]);
  const int length = std::countl_one(lead);
  text.remove_prefix(1);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;
  char32_t c = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i, text.remove_prefix(1)) {
    // The offending byte stays in the text and starts the next character: E2 41 reads as U+FFFD,
    // then A.
    if (text.empty() || (text[0] & 0xC0) != 0x80) return kReplacement;
    c = c << 6 | (text[0] & 0x3F);
  }
  return c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c;
}

}  // namespace

int CompareCulture(std::string_view a, std::string_view b) {
  // The arrays compare key by key, so an accent anywhere outweighs case: Resume comes before
  // résumé despite its capital.
  const auto order = SortKey(a) <=> SortKey(b);
  return order < 0 ? -1 : order > 0;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    if (&piece != pieces.data()) text += separator;
    text += piece;
  }
  return text;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  // For blanks alone the search gives npos, which min cuts to the size; npos + 1 below then wraps
  // to 0.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty piece would be found at 0 forever, so it changes nothing. Inserted text isn't
  // searched again: aa to a turns aaa into aa.
  for (auto at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

bool Contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

std::string ToLower(std::string_view text) {
  std::u32string letters = DecodeUtf8(text);
  std::ranges::transform(letters, letters.begin(), LowerLetter);
  return EncodeUtf8(letters);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a == b || ToLower(a) == ToLower(b));
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  while (!text.empty()) characters += TakeCharacter(text);
  return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char32_t c : text) {
    const int following = (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
    // The cast keeps the low byte: for é (U+00E9) one byte follows, 0xFF80 >> 1 ends in C0, and C0
    // | 3 gives C3, then A9.
    bytes += static_cast<char>(following == 0 ? c : (0xFF80 >> following) | (c >> 6 * following));
    for (int i = following - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | ((c >> 6 * i) & 0x3F));
  }
  return bytes;
}

}  // namespace zv
