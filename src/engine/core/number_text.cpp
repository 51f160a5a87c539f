/*
 * Formats numbers by pattern, fills in composite format strings and parses text back into numbers.
 * A finite number becomes its shortest decimal digits, a pattern becomes a Layout, and Write joins
 * the two, so rounding works on the digits a reader would see and not on the binary value.
 * FormatComposite passes each braced item through FormatItem to the same path. Malformed items
 * throw DataError, while the parsers return an empty optional.
 */
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/date_time.hpp"
#include "engine/core/text.hpp"
#include "engine/core/value.hpp"

namespace zv {
namespace {

// Bounds the padding that a format string can ask for.
constexpr int kMaxWidth = 999;

/// A number as 0.digits times ten to the `point`.
struct Decimal {
  bool negative = false;
  std::string digits;
  // 123.45 is "12345" with point 3; 0.05 is "5" with point -1.
  int point = 0;

  // Needs a finite value, as infinity and NaN have no exponent to parse. T stays as given, because
  // widening a float first would bring in digits it never had.
  template <class T>
  static Decimal Shortest(T value) {
    char buffer[40];
    const auto end =
        std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
    const std::string_view text(buffer, end);
    const auto exponent = text.find('e');
    // 123.45 is printed as 1.2345e+02: the digits lose their point, and the exponent 2 becomes 3
    // because the point now stands before the first digit.
    return {value < 0, ReplaceAll(text.substr(0, exponent), ".", ""),
            *ParseInt(text.substr(exponent + 1)) + 1};
  }

  // Places beyond the digits on either side read as zero, so callers need no bounds check.
  char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

  /// Formats round the written digits half away from zero.
  void RoundTo(int decimals) {
    // How many digits stay. 2.345 to two decimals keeps 1 + 2 = 3; the next digit, 5, carries, and
    // 234 becomes 235. That digit must be read before the resize cuts it off.
    const int kept = point + decimals;
    bool carry = At(kept) >= '5';
    digits.resize(std::clamp<int>(kept, 0, static_cast<int>(digits.size())));
    for (auto digit = digits.rbegin(); carry && digit != digits.rend(); ++digit) {
      carry = *digit == '9';
      *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    if (carry) {
      // The carry ran past the first digit: 9.99 to one decimal goes from "99" to "00" to "100",
      // and the point moves from 1 to 2, giving 10.0.
      digits.insert(digits.begin(), '1');
      ++point;
    }
    // Resetting also drops the sign, so -0.004 to two decimals is 0.00 without a minus.
    if (digits.find_first_not_of('0') == std::string::npos) *this = {};
  }
};

/// What a number pattern asks for.
struct Layout {
  std::string prefix, suffix;
  // Whole digits are padded with zeros up to minWhole. Decimals past minDecimals appear only as
  // far as they are not trailing zeros.
  int minWhole = 1, minDecimals = 0, maxDecimals = 0;
  bool grouped = false, percent = false;
};

std::string Write(Decimal number, const Layout& layout) {
  // Moving the point multiplies by 100 without any floating-point error.
  if (layout.percent) number.point += 2;
  number.RoundTo(layout.maxDecimals);
  std::string text = (number.negative ? "-" : "") + layout.prefix;
  // Place 1 is the units digit. For 1234 the comma follows place 4, since 4 % 3 is 1; place 1 is
  // excluded, or a comma would end the number.
  for (int place = std::max(number.point, layout.minWhole); place > 0; --place) {
    text += number.At(number.point - place);
    if (layout.grouped && place > 1 && place % 3 == 1) text += ',';
  }
  int decimals = layout.maxDecimals;
  while (decimals > layout.minDecimals && number.At(number.point + decimals - 1) == '0') --decimals;
  if (decimals > 0) text += '.';
  for (int i = 0; i < decimals; ++i) text += number.At(number.point + i);
  return text + layout.suffix;
}

template <class T>
std::string ShortestText(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const Decimal number = Decimal::Shortest(value);
  // The power of ten in scientific notation: 0.0001 is still written out, while 0.00001 becomes
  // 1E-05 and 1e15 becomes 1E+15.
  const int exponent = number.point - 1;
  // A double has at most 17 shortest digits, here after at most three zeros, so 30 decimals never
  // round.
  if (exponent > -5 && exponent < 15) return Write(number, {.maxDecimals = 30});
  const std::string mantissa = Write({number.negative, number.digits, 1}, {.maxDecimals = 30});
  return fmt::format("{}E{:+03}", mantissa, exponent);
}

std::optional<Layout> StandardLayout(std::string_view pattern) {
  // A standard pattern is one letter and up to two digits. An empty result sends the caller to
  // CustomLayout. The pattern must not be empty.
  if (pattern.size() > 3 || pattern.find_first_not_of("0123456789", 1) != std::string_view::npos) return {};
  const auto precision = ParseInt(pattern.substr(1));
  const int decimals = precision.value_or(2);
  switch (std::toupper(static_cast<unsigned char>(pattern[0]))) {
    // The precision counts whole digits here: "D5" writes 42 as 00042.
    case 'D': return Layout{.minWhole = std::max(precision.value_or(1), 1)};
    case 'F': return Layout{.minDecimals = decimals, .maxDecimals = decimals};
    case 'N': return Layout{.minDecimals = decimals, .maxDecimals = decimals, .grouped = true};
    case 'P': return Layout{"", "%", 1, decimals, decimals, true, true};
    default: return {};
  }
}

// Splits a pattern into prefix, number and suffix. "$#,##0.0#" gives prefix "$", one required
// whole digit, one to two decimals and grouping, so 1234.5 becomes $1,234.5. With no 0 before the
// point, 0.5 is written without a leading zero. A percent sign stays in the prefix or suffix and
// also scales the number.
Layout CustomLayout(std::string_view pattern) {
  const auto first = std::min(pattern.find_first_of("0#."), pattern.size());
  const auto last = std::min(pattern.find_first_not_of("0#.,", first), pattern.size());
  const std::string_view body = pattern.substr(first, last - first);
  const std::string_view whole = body.substr(0, body.find('.'));
  // The minimum covers a pattern without a point, where skipping it would start past the end and
  // throw.
  const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
  return {std::string(pattern.substr(0, first)),
          std::string(pattern.substr(last)),
          static_cast<int>(std::ranges::count(whole, '0')),
          static_cast<int>(fraction.find_last_of('0') + 1),
          static_cast<int>(fraction.size()),
          Contains(whole, ","),
          Contains(pattern, "%")};
}

template <class T>
std::string FormatByPattern(T value, std::string_view pattern) {
  // Infinity and NaN ignore the pattern and must not reach Decimal::Shortest.
  if (pattern.empty() || pattern == "G" || pattern == "R" || !std::isfinite(value))
    return ShortestText(value);
  const auto standard = StandardLayout(pattern);
  return Write(Decimal::Shortest(value), standard ? *standard : CustomLayout(pattern));
}

std::string FormatArgument(const std::any& argument, std::string_view pattern) {
  if (pattern.empty()) return ToText(argument);
  if (const auto* date = std::any_cast<DateTime>(&argument)) return date->ToString(pattern);
  // Floats are caught before ToNumber, which would widen them to double. What is not a number
  // falls through to its plain text.
  if (const auto* single = std::any_cast<float>(&argument)) return FormatNumber(*single, pattern);
  const auto number = ToNumber(argument);
  return number ? FormatNumber(*number, pattern) : ToText(argument);
}

/// `item` is what stands between the braces: index, then ",width", then ":pattern".
std::string FormatItem(std::string_view item, const Args& args) {
  // Cutting at the colon first keeps the comma of a pattern such as "0:#,##0" from being read as a
  // width.
  const std::string_view head = item.substr(0, item.find(':'));
  const std::string_view indexText = head.substr(0, head.find(','));
  const auto index = ParseInt(indexText);
  // A missing width is 0, but an unreadable one is empty and makes the item malformed.
  const auto width = indexText.size() < head.size() ? ParseInt(head.substr(indexText.size() + 1)) : 0;
  if (!index || *index < 0 || *index >= std::ssize(args) || !width || *width > kMaxWidth ||
      *width < -kMaxWidth) {
    throw DataError(fmt::format("the format item {{{}}} has no argument or is malformed", item));
  }
  const std::string text = FormatArgument(args[*index], item.substr(std::min(head.size() + 1, item.size())));
  // A negative width pads on the right, a positive one on the left.
  return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = Trim(text);
  // from_chars accepts no plus sign, so one is removed; "+-5" keeps its plus and fails.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // All of the text must be used and the value must fit: "12x" and, for int, "3000000000" give
  // nothing.
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

template <class T>
std::optional<T> ParseFraction(std::string_view text) {
  if (Trim(text).starts_with(',')) return std::nullopt;
  const std::string_view whole = text.substr(0, text.find('.'));
  // Commas are dropped only before the point: "1,234.5" is 1234.5, but "1.2,5" fails.
  const auto value = ParseWhole<T>(ReplaceAll(whole, ",", "").append(text.substr(whole.size())));
  // from_chars also understands "inf" and "nan", which are refused here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

template <class... T>
std::optional<double> NumberAmong(const std::any& value) {
  // Types must match exactly, so a bool is not a number.
  std::optional<double> number;
  ((value.type() == typeid(T) ? void(number = static_cast<double>(std::any_cast<T>(value))) : void()), ...);
  return number;
}

}  // namespace

std::string ToText(float value) {
  return ShortestText(value);
}

std::string ToText(double value) {
  return ShortestText(value);
}

std::string ToText(const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  if (const auto* literal = std::any_cast<const char*>(&value)) return *literal;
  if (const auto* view = std::any_cast<std::string_view>(&value)) return std::string(*view);
  if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
  if (const auto* date = std::any_cast<DateTime>(&value)) return date->ToString();
  if (const auto* single = std::any_cast<float>(&value)) return ToText(*single);
  // Going through double would lose digits above 2^53.
  if (const auto* wide = std::any_cast<std::int64_t>(&value)) return std::to_string(*wide);
  const auto number = ToNumber(value);
  // An empty value or an unlisted type gives empty text.
  return number ? ToText(*number) : "";
}

std::optional<double> ToNumber(const std::any& value) {
  return NumberAmong<int, float, double, std::int64_t, unsigned, std::uint64_t, short, std::uint8_t>(value);
}

std::string FormatNumber(double value, std::string_view pattern) {
  return FormatByPattern(value, pattern);
}

std::string FormatNumber(float value, std::string_view pattern) {
  return FormatByPattern(value, pattern);
}

std::string FormatNumber(int value, std::string_view pattern) {
  return FormatByPattern(static_cast<double>(value), pattern);
}

std::string FormatComposite(std::string_view format, const Args& args) {
  std::string text;
  while (!format.empty()) {
    // Doubled braces come first, or "{{" would open an item: "{{0}}" gives {0}. A single closing
    // brace is copied as it is.
    if (format.starts_with("{{") || format.starts_with("}}")) {
      text += format[0];
      format.remove_prefix(2);
    } else if (format[0] == '{') {
      const auto close = format.find('}');
      if (close == std::string_view::npos) throw DataError("a format item is not closed");
      text += FormatItem(format.substr(1, close - 1), args);
      format.remove_prefix(close + 1);
    } else {
      text += format[0];
      format.remove_prefix(1);
    }
  }
  return text;
}

std::optional<int> ParseInt(std::string_view text) {
  return ParseWhole<int>(text);
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
  return ParseWhole<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  return ParseFraction<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  return ParseFraction<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
  if (EqualsIgnoringCase(Trim(text), "true")) return true;
  if (EqualsIgnoringCase(Trim(text), "false")) return false;
  return std::nullopt;
}

}  // namespace zv
