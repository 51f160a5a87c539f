/*
 * Tests the conditions of transitions against the parameters, and converts them between their
 * short text form and fields.
 */
#include "engine/animation/graph.hpp"

#include <array>
#include <sstream>

#include "engine/core/describe.hpp"

namespace zv {
namespace {

using Condition = AnimationGraph::Condition;

/// In the order of Condition::Test.
constexpr std::array<std::string_view, 4> kSigns{"==", "!=", ">", "<"};

}  // namespace

bool AnimationGraph::Condition::Holds(const Parameters& parameters) const {
  const auto found = parameters.find(parameter);
  // A parameter that was never set counts as 0, so "!run" holds for it.
  const float actual = found == parameters.end() ? 0 : found->second;
  switch (test) {
    case Test::equal: return actual == value;
    case Test::greater: return actual > value;
    case Test::less: return actual < value;
    case Test::notEqual: break;
  }
  return actual != value;
}

void Codec<Condition>::Read(Condition& out, const Value& value, ReadContext&) {
  out = {};
  // Splits at white space, so the sign needs spaces around it: "stars==3" would be read as one
  // long name.
  std::istringstream words(value.AsString());
  std::string sign;
  words >> out.parameter >> sign;
  if (sign.empty()) {
    // A bare name keeps the defaults from the reset above and so tests for not being 0; with "!"
    // it becomes a test for equal to 0.
    if (!out.parameter.starts_with('!')) return;
    out.parameter.erase(0, 1);
    out.test = Condition::Test::equal;
    return;
  }
  const auto* known = std::ranges::find(kSigns, sign);
  if (known == kSigns.end() || !(words >> out.value)) {
    ReadContext::Fail(value, "a condition is a name, !name, or a name, one of == != > < and a number");
  }
  // The position in kSigns is the enum's value: ">" is at 2, which is Test::greater.
  out.test = static_cast<Condition::Test>(known - kSigns.begin());
}

Value Codec<Condition>::Write(const Condition& in) {
  const std::string_view sign = kSigns[static_cast<std::size_t>(in.test)];
  return in.parameter + " " + std::string(sign) + " " + WriteJson(in.value);
}

ZV_DESCRIBE(AnimationGraph::State) {
  ZV_FIELDS(name, clip, speed);
}

ZV_DESCRIBE(AnimationGraph::Transition) {
  ZV_FIELDS(from, to, when, after, fade);
}

ZV_DESCRIBE(AnimationGraph) {
  ZV_FIELDS(states, transitions);
}

}  // namespace zv
