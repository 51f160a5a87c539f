#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts and numbers as the culture "en-US" reads, writes and orders them.
namespace zv {

/// Arguments of any type, for events, calls by name and composite formats. Texts go in as std::string.
using Args = std::vector<std::any>;

/// The shortest decimal form: 2.5, 3, 1E+20.
std::string ToText(float value);
std::string ToText(double value);
/// The text form of a number, text, DateTime or bool ("True"); empty for nothing and for other types.
std::string ToText(const std::any& value);
/// The number in `value`, of whatever arithmetic type.
std::optional<double> ToNumber(const std::any& value);

/// By a standard pattern (F2, N0, D3, P0, G) or a custom one ("00", "0.##", "#,0", "0%").
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(int value, std::string_view pattern);
/// Fills "{0}", "{1:00}" and "{2,5}" from `args`; "{{" is a brace. Throws DataError on a bad format.
std::string FormatComposite(std::string_view format, const Args& args);

// Blanks around the number and a sign are allowed. Null when it is no number or out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);    ///< Also "1,000.5" and "1e3". Always finite.
std::optional<double> ParseDouble(std::string_view text);  ///< The same.
std::optional<bool> ParseBool(std::string_view text);      ///< "true" or "false" in any case.

/// Dictionary order: punctuation, digits, letters; accents and then case (lower first) break ties.
int CompareCulture(std::string_view a, std::string_view b);

/// Keeps empty pieces: "a;" gives "a" and "".
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);
/// For Latin, Greek and Cyrillic letters.
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace zv
