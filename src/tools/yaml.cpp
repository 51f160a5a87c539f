/*
 * Builds a tree of Values from the events of yaml-cpp's parser. Lists and maps that are still
 * being read wait on a stack, and every finished value passes through Put, which hands it to the
 * innermost open one or makes it the root. Each value carries the file and line it came from, and
 * both parser errors and the reader's own leave as DataError with that position.
 */
#include "tools/yaml.hpp"

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <charconv>
#include <map>
#include <optional>
#include <sstream>

namespace zv {
namespace {

// The number must use up the whole text: "1.2.3" stops after "1.2" and gives nothing. from_chars
// takes no leading plus, so "+5" ends up as a text.
template <class Number>
std::optional<Number> ReadWhole(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// Only `true` and `false` are truth values, so that the country code `no` stays a text.
Value ReadPlainScalar(const std::string& text) {
  if (text == "true" || text == "false") return text == "true";
  // Without this filter from_chars would read words such as "inf" and "nan" as numbers.
  if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return text;
  // Integers come first, so "10" stays whole. "1e3" stops at the 'e' and is then read as the
  // double 1000, as is a whole number too large for 64 bits.
  if (const auto integer = ReadWhole<std::int64_t>(text)) return *integer;
  if (const auto number = ReadWhole<double>(text)) return *number;
  return text;
}

/// Turns the parser's events into a tree.
class TreeReader final : public YAML::EventHandler {
 public:
  explicit TreeReader(std::string file) : file_(std::move(file)) {}

  Value Take() { return std::move(root_); }

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Put(At(mark, {}), anchor); }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // An anchor is stored only when its value is complete, so an alias inside that same value
    // doesn't find it yet.
    if (!anchors_.contains(anchor)) throw YAML::ParserException(mark, "an anchor is used inside itself");
    Put(anchors_[anchor], YAML::NullAnchor);
  }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& text) override {
    // yaml-cpp gives plain scalars the tag "?" and quoted ones "!", so a quoted "5" stays a text.
    // Map keys stay texts too, even when they look like numbers.
    const bool plain = tag == "?" && !WantsKey();
    Put(At(mark, plain ? ReadPlainScalar(text) : Value(text)), anchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open_.push_back({At(mark, Value::List()), anchor, std::nullopt});
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open_.push_back({At(mark, Value::Map()), anchor, std::nullopt});
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

 private:
  /// A list or map whose end has not been read yet.
  struct Open {
    Value value;
    YAML::anchor_t anchor;
    std::optional<Value> key;
  };

  bool WantsKey() const { return !open_.empty() && open_.back().value.IsMap() && !open_.back().key; }

  Value At(const YAML::Mark& mark, Value value) {
    // The parser counts lines from 0. Successive values on one line share a single Origin.
    if (!origin_ || origin_->line != mark.line + 1) {
      origin_ = std::make_shared<const Origin>(Origin{file_, mark.line + 1});
    }
    value.origin = origin_;
    return value;
  }

  [[noreturn]] void Fail(const Value& at, std::string_view problem) const {
    throw DataError(fmt::format("{}:{}: {}", file_, at.origin->line, problem));
  }

  void Close() {
    // Popped before Put runs, so that the top of the stack is the parent that receives the value.
    Open closed = std::move(open_.back());
    open_.pop_back();
    if (closed.value.IsMap()) TakeInMergeKey(closed.value);
    Put(std::move(closed.value), closed.anchor);
  }

  /// `<<: *anchor` supplies the members that the map does not write itself.
  void TakeInMergeKey(Value& map) const {
    // With a = {x: 0, y: 2}, the map {<<: *a, x: 1} becomes {x: 1, y: 2}. The shared map is copied
    // first, since Erase removes the member it comes from.
    if (!map.Find("<<")) return;
    const Value shared = map.At("<<");
    if (!shared.IsMap()) Fail(shared, "'<<' takes a map");
    map.Erase("<<");
    for (const auto& [key, member] : shared.AsMap()) {
      if (!map.Find(key)) map.Set(key, member);
    }
  }

  void Put(Value value, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor) anchors_[anchor] = value;
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (open_.back().value.IsList()) {
      open_.back().value.AsList().push_back(std::move(value));
    } else {
      PutInMap(open_.back(), std::move(value));
    }
  }

  void PutInMap(Open& map, Value value) const {
    // Keys and values arrive in turn: an empty key means that this value is the next key.
    if (!map.key) {
      if (!value.IsString()) Fail(value, "a key must be a text");
      if (map.value.Find(value.AsString()))
        Fail(value, fmt::format("'{}' is written twice", value.AsString()));
      map.key = std::move(value);
      return;
    }
    // A misspelt key is reported through its value, which may begin on a later line.
    value.origin = map.key->origin;
    // Appending without a search is enough, as a repeated key was refused when it was read.
    map.value.AsMap().emplace_back(map.key->AsString(), std::move(value));
    map.key.reset();
  }

  std::string file_;
  std::shared_ptr<const Origin> origin_;
  std::vector<Open> open_;
  std::map<YAML::anchor_t, Value> anchors_;
  Value root_;
};

}  // namespace

Value ParseYaml(const std::string& text, const std::string& file) {
  std::istringstream stream(text);
  TreeReader reader(file);
  try {
    YAML::Parser(stream).HandleNextDocument(reader);
  } catch (const YAML::Exception& error) {
    throw DataError(fmt::format("{}:{}: {}", file, error.mark.line + 1, error.msg));
  }
  Value root = reader.Take();
  if (!root.origin) root.origin = std::make_shared<const Origin>(Origin{file, 1});
  return root;
}

}  // namespace zv
