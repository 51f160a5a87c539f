/*
 * Converts Value trees to and from JSON and CBOR. Both formats are parsed through the library's
 * events into one builder, which keeps unfinished containers on a stack and throws DataError on
 * bad input. JSON is written straight into a string by recursion, while CBOR is written from a
 * temporary library tree.
 */
#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/text.hpp"
#include "engine/core/value.hpp"

namespace zv {
namespace {

using Json = nlohmann::ordered_json;

/// Reading and destroying a tree recurse, so hostile input must not choose the depth.
constexpr std::size_t kMaxDepth = 128;

/// Builds a Value from the parser's events.
class ValueBuilder : public Json::json_sax_t {
 public:
  // Set once the outermost value is complete.
  Value root;

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(std::int64_t value) override { return Add(value); }
  bool number_unsigned(std::uint64_t value) override {
    // A number above 9223372036854775807 does not fit a signed 64-bit integer, so it becomes a
    // double and may lose its low digits.
    return value > INT64_MAX ? Add(static_cast<double>(value)) : Add(value);
  }
  bool number_float(double value, const std::string&) override { return Add(value); }
  bool string(std::string& text) override { return Add(std::move(text)); }
  // Only CBOR can lead here, since JSON has no byte strings.
  bool binary(Json::binary_t&) override { throw DataError("a document holds no raw bytes"); }
  bool start_object(std::size_t) override { return Open(Value::Map()); }
  bool start_array(std::size_t) override { return Open(Value::List()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(std::string& name) override {
    // The null is a placeholder that the next finished value overwrites. A repeated key adds a
    // second member rather than replacing the first.
    open_.back().AsMap().emplace_back(std::move(name), Value());
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
    throw DataError(error.what());
  }

 private:
  // Puts a finished value where it belongs: at the root, at the end of the innermost list, or
  // under the key last seen. In {"a":[1]} the 1 joins the list, and closing the list then stores
  // it under "a".
  bool Add(Value value) {
    if (open_.empty()) {
      root = std::move(value);
    } else if (open_.back().IsList()) {
      open_.back().AsList().push_back(std::move(value));
    } else {
      open_.back().AsMap().back().second = std::move(value);
    }
    return true;
  }
  bool Open(Value container) {
    // Tested before the push, so 128 containers may be open at once and the next one throws.
    if (open_.size() == kMaxDepth) throw DataError("the document is nested too deeply");
    open_.push_back(std::move(container));
    return true;
  }
  bool Close() {
    // The container must leave the stack before Add runs, because Add looks for the parent on top.
    Value finished = std::move(open_.back());
    open_.pop_back();
    return Add(std::move(finished));
  }

  // Containers still being filled, outermost first.
  std::vector<Value> open_;
};

void AppendEscaped(std::string& out, std::string_view text) {
  constexpr std::string_view kSpecial = "\"\\\b\f\n\r\t";
  constexpr std::string_view kLetters = "\"\\bfnrt";
  for (const char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would pass
    // for control characters.
    if (static_cast<unsigned char>(c) >= ' ' && c != '"' && c != '\\') {
      out += c;
    } else if (const auto at = kSpecial.find(c); at != std::string_view::npos) {
      out += {'\\', kLetters[at]};
    } else {
      out += fmt::format("\\u{:04x}", c);
    }
  }
}

void AppendString(std::string& out, std::string_view text) {
  // Malformed UTF-8 would make the whole document unreadable.
  const bool ascii = std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
  out += '"';
  ascii ? AppendEscaped(out, text) : AppendEscaped(out, EncodeUtf8(DecodeUtf8(text)));
  out += '"';
}

void AppendFraction(std::string& out, const Value& value) {
  const double number = value.AsNumber();
  // A single-precision value is printed with its own shortest digits: 0.1f gives 0.1, not
  // 0.10000000149011612.
  const std::string text = value.IsFloat() ? ToText(static_cast<float>(number)) : ToText(number);
  // JSON has no literal for infinity or NaN, so these become quoted strings.
  if (!std::isfinite(number)) return AppendString(out, text);
  out += text;
  // Keeps a fractional type through a round trip: 3 becomes 3.0, which the parser reports as a
  // float and not as an integer.
  if (text.find_first_of(".E") == std::string::npos) out += ".0";
}

void Append(std::string& out, const Value& value) {
  if (value.IsString()) {
    AppendString(out, value.AsString());
  } else if (value.IsList()) {
    out += '[';
    for (const Value& item : value.AsList()) {
      // Comparing addresses finds the first item, so the loop must go by reference.
      if (&item != value.AsList().data()) out += ',';
      Append(out, item);
    }
    out += ']';
  } else if (value.IsMap()) {
    out += '{';
    for (const auto& member : value.AsMap()) {
      if (&member != value.AsMap().data()) out += ',';
      AppendString(out, member.first);
      out += ':';
      Append(out, member.second);
    }
    out += '}';
  } else if (value.IsInteger()) {
    out += std::to_string(value.AsInteger());
  } else if (value.IsNumber()) {
    AppendFraction(out, value);
  } else {
    out += value.IsNull() ? "null" : value.AsBool() ? "true" : "false";
  }
}

Json ToLibraryTree(const Value& value) {
  if (value.IsNull()) return nullptr;
  if (value.IsBool()) return value.AsBool();
  if (value.IsInteger()) return value.AsInteger();
  if (value.IsNumber()) return value.AsNumber();
  if (value.IsString()) return value.AsString();
  if (value.IsList()) {
    Json list = Json::array();
    for (const Value& item : value.AsList()) list.push_back(ToLibraryTree(item));
    return list;
  }
  Json map = Json::object();
  // Assigning by key means that the last of several equal keys wins.
  for (const auto& [key, member] : value.AsMap()) map[key] = ToLibraryTree(member);
  return map;
}

Value Parse(std::string_view input, Json::input_format_t format) {
  ValueBuilder builder;
  // The parser also refuses anything that follows the first complete value.
  if (!Json::sax_parse(input.begin(), input.end(), &builder, format)) throw DataError("malformed document");
  return std::move(builder.root);
}

}  // namespace

Value ParseJson(std::string_view text) {
  // Blank text counts as null, whereas empty CBOR input is an error.
  return Trim(text).empty() ? Value() : Parse(text, Json::input_format_t::json);
}

std::string WriteJson(const Value& value) {
  std::string out;
  Append(out, value);
  return out;
}

Value ParseCbor(std::span<const std::uint8_t> bytes) {
  return Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, Json::input_format_t::cbor);
}

Bytes WriteCbor(const Value& value) {
  return Json::to_cbor(ToLibraryTree(value));
}

}  // namespace zv
