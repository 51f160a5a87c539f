/*
 * Turns scene data into bound calls and runs them when an event fires. Read walks lists and maps
 * down to single "Object.Operation" texts; ReadOne then resolves the object, ranks the operations
 * of that name by Fit and stores one reaction. A reaction carries either arguments converted while
 * reading or a flag to use those the event passes. Names and overloads are settled at read time,
 * so Fire only has to check that the target still exists and that the arguments are accepted.
 */
#include "engine/scene/event.hpp"

#include <fmt/format.h>

#include "engine/scene/component.hpp"

namespace zv {
namespace {

/// How a reaction's arguments come about; a later one is the better fit.
enum class Fit { none, ignoresPassed, takesPassed, fixed };

// A trial conversion whose result is dropped. Only DataError counts as "can't read"; other
// exceptions pass through.
bool CanRead(const ArgumentKind& kind, const Value& argument, ReadContext& context) {
  // Content may write a number where a text is wanted, but an overload for the number comes first.
  if (kind.type == typeid(std::string) && !argument.IsString()) return false;
  try {
    kind.read(argument, context);
    return true;
  } catch (const DataError&) {
    return false;
  }
}

// With an argument, [1, 2] fits a two-parameter operation item by item, and also a one-parameter
// operation, which gets the whole list. An empty list fits an operation without parameters.
// Anything that is not a list needs exactly one parameter.
Fit FitOf(const OperationInfo& operation, const Value* argument, Reactions::Types passed) {
  const auto& parameters = operation.parameters;
  if (argument) {
    const bool spreads = argument->IsList() && argument->AsList().size() == parameters.size();
    return parameters.size() == 1 || spreads ? Fit::fixed : Fit::none;
  }
  if (parameters.empty()) return Fit::ignoresPassed;
  const auto takes = [](const ArgumentKind* kind, const std::type_info* type) { return kind->takes(*type); };
  // Lengths must match too: an operation that takes only some of the passed arguments doesn't fit.
  return std::ranges::equal(parameters, passed, takes) ? Fit::takesPassed : Fit::none;
}

struct Choice {
  Tracked* target = nullptr;
  Bound<OperationInfo> operation;
  Fit fit = Fit::none;
};

Choice ChooseOverload(Tracked& target, std::string_view name, const Value* argument, Reactions::Types passed,
                      ReadContext& context) {
  Choice best{&target};
  const TypeInfo* type = FindType(typeid(target));
  if (!type) return best;
  for (const auto& candidate : type->FindOperations(dynamic_cast<void*>(&target), name)) {
    const Fit fit = FitOf(*candidate.info, argument, passed);
    // On a tie the earlier candidate stays unless it can't read the argument: for "red", a number
    // overload found first gives way to a text overload. The test for Fit::fixed must come first,
    // since only then are the operation and the argument known to be non-null.
    const bool bestCannotRead = best.fit == Fit::fixed && best.operation.info->parameters.size() == 1 &&
                                !CanRead(*best.operation.info->parameters[0], *argument, context);
    if (fit > best.fit || (fit == best.fit && bestCannotRead)) best = {&target, candidate, fit};
  }
  return best;
}

/// A reaction on an object goes to the object itself, or to the one component that can answer.
Choice Choose(Tracked& target, const Value& call, std::string_view name, const Value* argument,
              Reactions::Types passed, ReadContext& context) {
  Choice best = ChooseOverload(target, name, argument, passed, context);
  const auto* object = dynamic_cast<Object*>(&target);
  if (best.fit != Fit::none || !object) return best;
  for (const auto& component : object->Components()) {
    const Choice choice = ChooseOverload(*component, name, argument, passed, context);
    if (choice.fit == Fit::none) continue;
    // Any second component that fits is an error, even if one fits better than the other.
    if (best.fit != Fit::none) {
      ReadContext::Fail(call, fmt::format("several components answer '{}': name one", call.AsString()));
    }
    best = choice;
  }
  return best;
}

Value WithOrigin(std::string_view text, const Value& from) {
  Value value(text);
  value.origin = from.origin;
  return value;
}

}  // namespace

// Appends to what is already there. Null adds nothing, a list may nest further lists and maps, and
// each map entry is a call with its argument.
void Reactions::Read(const Value& value, Types passed, ReadContext& context) {
  if (value.IsList()) {
    for (const Value& item : value.AsList()) Read(item, passed, context);
  } else if (value.IsMap()) {
    for (const auto& [call, argument] : value.AsMap())
      ReadOne(WithOrigin(call, value), &argument, passed, context);
  } else if (!value.IsNull()) {
    ReadOne(value, nullptr, passed, context);
  }
}

void Reactions::ReadOne(const Value& call, const Value* argument, Types passed, ReadContext& context) {
  const std::string_view text = call.AsString();
  // The last dot splits, so object names may contain dots: "Door.Left.SetActive" is SetActive on
  // "Door.Left".
  const auto dot = text.rfind('.');
  if (dot == std::string_view::npos || dot == 0) {
    ReadContext::Fail(call, fmt::format("'{}' is not of the form Object.Operation", text));
  }
  const auto anything = [](Tracked*) { return true; };
  Tracked* target = context.Resolve(WithOrigin(text.substr(0, dot), call), anything, typeid(Object));
  const Choice choice = Choose(*target, call, text.substr(dot + 1), argument, passed, context);
  if (choice.fit == Fit::none) {
    ReadContext::Fail(call, fmt::format("unknown operation '{}', or it takes other arguments", text));
  }

  Reaction reaction{choice.target, choice.operation.info};
  // An offset outlives the address it came from. If the target lies at 1000 and the declaring base
  // at 1016, 16 is stored, and after Remap a copy of the same type at 5000 is called at 5016.
  reaction.selfOffset = static_cast<char*>(choice.operation.self) - reinterpret_cast<char*>(choice.target);
  reaction.passesArguments = choice.fit == Fit::takesPassed;
  const auto& parameters = reaction.operation->parameters;
  // Without an argument, fixed stays empty, and Fire then either calls with nothing or uses the
  // passed arguments.
  for (std::size_t i = 0; argument && i < parameters.size(); ++i) {
    reaction.fixed.push_back(
        parameters[i]->read(parameters.size() == 1 ? *argument : argument->AsList()[i], context));
  }
  reactions_.push_back(std::move(reaction));
}

void Reactions::Remap(const RefMap& map) {
  for (Reaction& reaction : reactions_) {
    if (reaction.target) reaction.target = map(reaction.target);
    // Bounded by fixed, not by the parameters: a reaction that passes the event's arguments has
    // parameters but no fixed values.
    for (std::size_t i = 0; i < reaction.fixed.size(); ++i) {
      reaction.operation->parameters[i]->remap(reaction.fixed[i], map);
    }
  }
}

void Reactions::Fire(const Args& passed) const {
  // Works on a copy, because a called operation may change this list or destroy the object that
  // holds the event.
  for (const Reaction& reaction : std::vector(reactions_)) {
    Args arguments = reaction.passesArguments ? passed : reaction.fixed;
    // Tested just before each call, since an earlier reaction may have destroyed this target.
    if (!reaction.target || !reaction.operation->Accepts(arguments)) continue;
    void* self = reinterpret_cast<char*>(reaction.target.Get()) + reaction.selfOffset;
    Guarded(reaction.operation->name, [&] { reaction.operation->call(self, arguments); });
  }
}

}  // namespace zv
