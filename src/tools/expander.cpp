/*
 * Turns a source document into plain objects in two steps: names with "$" are replaced by
 * parameters or theme constants, then an object with a `template` key is replaced by a built copy
 * of that template with its own keys merged in. Building a template runs both steps on its source,
 * so they recurse, and a stack of the `template` values in progress stops endless nesting. Origins
 * are carried along where values are replaced, so that problems can name the right place.
 */
#include "tools/expander.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <deque>

#include "engine/core/text.hpp"

namespace zv {
namespace {

/// "$accent", but not "$4.99".
bool IsWholeName(std::string_view text) {
  // Takes an unsigned char because std::isalnum is undefined for negative values, which non-ASCII
  // bytes give where char is signed.
  const auto inName = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
  return text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1])) &&
         std::ranges::all_of(text.substr(1), inName);
}

// Moves the member out and erases its key, so later loops over the map don't meet it. A missing
// key and an explicit null both give null.
Value TakeMember(Value& map, std::string_view key) {
  Value* member = map.Find(key);
  if (!member) return {};
  Value taken = std::move(*member);
  map.Erase(key);
  return taken;
}

// Maps merge key by key, and anything else is replaced whole: {x: 1, y: 2} changed by {y: 3} gives
// {x: 1, y: 3}, while a new list takes the place of the old one.
void MergeDeeply(Value& map, const std::string& key, Value change) {
  Value* old = map.Find(key);
  if (!old || !old->IsMap() || !change.IsMap()) {
    map.Set(key, std::move(change));
    return;
  }
  for (auto& [innerKey, innerChange] : change.AsMap()) MergeDeeply(*old, innerKey, std::move(innerChange));
}

/// An object and the list that it stands in.
struct Place {
  Value* object = nullptr;
  Value::List* siblings = nullptr;
};

// Searches level by level, so an object nearer the root wins over a deeper one of the same name.
// The root's own name isn't compared.
Place FindNearest(Value& root, std::string_view name) {
  for (std::deque<Value*> queue{&root}; !queue.empty(); queue.pop_front()) {
    Value* children = queue.front()->Find("children");
    if (!children) continue;
    for (Value& child : children->AsList()) {
      const Value* childName = child.Find("name");
      if (childName && childName->IsString() && childName->AsString() == name) {
        return {&child, &children->AsList()};
      }
      queue.push_back(&child);
    }
  }
  return {};
}

// A step may skip levels: "Arm/Hand" finds the nearest Arm, then the nearest Hand at any depth
// below it. A step that finds nothing leaves a null object, and the later steps are passed over.
Place FindByPath(Value& root, std::string_view path) {
  Place place{&root};
  for (const std::string& step : Split(path, '/')) {
    if (place.object) place = FindNearest(*place.object, step);
  }
  return place;
}

}  // namespace

bool IsComponentKey(std::string_view key) {
  constexpr std::string_view kObjectKeys[] = {"name",   "position", "rotation", "scale",
                                              "active", "tag",      "layer",    "children"};
  return std::ranges::find(kObjectKeys, key) == std::end(kObjectKeys);
}

Expander::Expander(const Value& theme, FindTemplate findTemplate, Problems& problems)
    : findTemplate_(std::move(findTemplate)), problems_(problems) {
  if (!theme.IsMap()) return;
  // Entries are copied because filling them in changes them. A constant can use only those before
  // it in the map, as the later ones aren't in `theme_` yet.
  for (auto [name, constant] : theme.AsMap()) {
    FillIn(constant, {});
    theme_.Set(name, std::move(constant));
  }
}

Value Expander::Data(const Value& source) {
  return WithNamesFilledIn(source, {});
}

Value Expander::Scene(const Value& source) {
  Value scene = WithNamesFilledIn(source, {});
  if (Value* objects = scene.Find("objects")) ExpandList(*objects);
  return scene;
}

Value Expander::Tree(const Value& source, std::string_view name, const Value& arguments) {
  Value object = WithNamesFilledIn(source, arguments);
  // Set before expanding, so that when this object is itself an instance, its name replaces the
  // one from the inner template.
  if (!object.Find("name")) object.Set("name", name);
  ExpandObject(object);
  return object;
}

Value Expander::WithNamesFilledIn(const Value& source, const Value& arguments) {
  Value document = source;
  Value defaults = TakeMember(document, "params");
  Value parameters;
  if (defaults.IsMap()) {
    for (auto& [name, fallback] : defaults.AsMap()) {
      // A null argument still counts as given and beats the default. A default may use the
      // parameters before it, while arguments come with their names already filled in by the
      // document that gave them.
      const Value* given = arguments.Find(name);
      if (!given) FillIn(fallback, parameters);
      parameters.Set(name, given ? *given : fallback);
    }
  } else if (!defaults.IsNull()) {
    problems_.Add(defaults, "'params' takes a map");
  }
  if (arguments.IsMap()) {
    for (const auto& [name, given] : arguments.AsMap()) {
      if (!parameters.Find(name))
        problems_.Add(given, fmt::format("the template has no parameter '{}'", name));
    }
  } else if (!arguments.IsNull()) {
    problems_.Add(arguments, "'with' takes a map");
  }
  FillIn(document, parameters);
  return document;
}

void Expander::FillIn(Value& value, const Value& parameters) {
  if (value.IsList()) {
    for (Value& item : value.AsList()) FillIn(item, parameters);
  } else if (value.IsMap()) {
    for (auto& [key, member] : value.AsMap()) {
      // A key has to stay text, so it is spliced even when it is one whole name.
      if (key.find('$') != std::string::npos) key = Splice(key, member, parameters);
      FillIn(member, parameters);
    }
  } else if (value.IsString() && value.AsString().find('$') != std::string::npos) {
    const std::string text = value.AsString();
    const auto origin = value.origin;
    if (!IsWholeName(text)) {
      value = Splice(text, value, parameters);
      value.origin = origin;
    } else if (const Value* found = LookUp(text.substr(1), value, parameters)) {
      // The value keeps its type: with `size` at 12, "$size" becomes the number 12, but
      // "${size}px" the text "12px". What is put in isn't searched for names again.
      value = *found;
      // A wrong argument is at fault where it was given, a constant where it is used.
      if (!parameters.Find(text.substr(1))) value.origin = origin;
    }
  }
}

// "$$" gives one "$", so "$${x}" comes out as "${x}", unreplaced. A "${" without its "}" stays as
// it is, and a null value adds nothing.
std::string Expander::Splice(const std::string& text, const Value& at, const Value& parameters) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t close = text.compare(i, 2, "${") == 0 ? text.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      result += text[i];
      if (text.compare(i, 2, "$$") == 0) ++i;
      continue;
    }
    const Value* found = LookUp(text.substr(i + 2, close - i - 2), at, parameters);
    if (found && !found->IsNull()) result += found->IsString() ? found->AsString() : WriteJson(*found);
    i = close;
  }
  return result;
}

const Value* Expander::LookUp(std::string_view name, const Value& at, const Value& parameters) {
  if (const Value* parameter = parameters.Find(name)) return parameter;
  if (const Value* constant = theme_.Find(name)) return constant;
  problems_.Add(at, fmt::format("unknown constant or parameter '${}'", name));
  return nullptr;
}

void Expander::ExpandObject(Value& object) {
  if (!object.Find("template")) {
    if (Value* children = object.Find("children")) ExpandList(*children);
    return;
  }
  Value expanded = Instantiate(object);
  expanded.origin = object.origin;
  // These two have done their work, and would otherwise be merged into the result like keys of the
  // object.
  object.Erase("template");
  object.Erase("with");
  MergeObject(expanded, std::move(object));
  object = std::move(expanded);
}

void Expander::ExpandList(Value& objects) {
  const auto origin = objects.origin;
  Value::List expanded;
  AppendExpanded(expanded, std::move(objects));
  objects = std::move(expanded);
  objects.origin = origin;
}

/// Lists may nest and hold nulls, so that a parameter can stand for any number of children.
void Expander::AppendExpanded(Value::List& to, Value objects) {
  if (objects.IsList()) {
    for (Value& item : objects.AsList()) AppendExpanded(to, std::move(item));
  } else if (objects.IsMap()) {
    ExpandObject(objects);
    to.push_back(std::move(objects));
  } else if (!objects.IsNull()) {
    problems_.Add(objects, "an object is expected here");
  }
}

Value Expander::Instantiate(const Value& instance) {
  const Value& path = instance.At("template");
  const Value* source = path.IsString() ? findTemplate_(path.AsString()) : nullptr;
  if (!source) {
    problems_.Add(path, fmt::format("unknown template {}", WriteJson(path)));
    return Value::Map();
  }
  // Children handed over as arguments may use the template again, so it is the line that must not recur.
  const auto sameLine = [&](const Value* outer) { return outer->origin == path.origin && *outer == path; };
  constexpr int kMaxNestingOnOneLine = 3;
  // Three uses of one line may be open at once; the fourth is refused, and an empty map lets the
  // merge go on.
  if (std::ranges::count_if(expanding_, sameLine) >= kMaxNestingOnOneLine) {
    problems_.Add(path, fmt::format("the template '{}' contains itself", path.AsString()));
    return Value::Map();
  }
  const Value* arguments = instance.Find("with");
  // The pointer stays valid because the caller doesn't change the instance until this returns.
  expanding_.push_back(&path);
  Value object = Tree(*source, Split(path.AsString(), '/').back(), arguments ? *arguments : Value());
  expanding_.pop_back();
  return object;
}

void Expander::MergeObject(Value& object, Value changes) {
  // Overrides go first, so their paths search the template's own objects and not the children that
  // the instance adds below.
  Override(object, TakeMember(changes, "override"));
  for (auto& [key, change] : changes.AsMap()) {
    if (key == "children") {
      if (!object.Find(key)) object.Set(key, Value::List());
      AppendExpanded(object.Find(key)->AsList(), std::move(change));
    } else if (!change.IsNull() || !IsComponentKey(key)) {
      MergeDeeply(object, key, std::move(change));
    } else if (object.Find(key)) {
      object.Erase(key);
    } else {
      problems_.Add(change, fmt::format("there is no '{0}' to remove; '{0}: {{}}' adds one", key));
    }
  }
}

void Expander::Override(Value& root, Value overrides) {
  if (overrides.IsNull()) return;
  if (!overrides.IsMap()) return problems_.Add(overrides, "'override' takes a map of paths");
  for (auto& [path, changes] : overrides.AsMap()) {
    // Looked up anew for each path, because an earlier removal shifts the siblings that follow.
    const Place place = FindByPath(root, path);
    if (!place.object) {
      problems_.Add(changes, fmt::format("the template has no object '{}'", path));
    } else if (changes.IsNull()) {
      place.siblings->erase(place.siblings->begin() + (place.object - place.siblings->data()));
    } else if (changes.IsMap()) {
      MergeObject(*place.object, std::move(changes));
    } else {
      problems_.Add(changes, "an override is a map, or null to remove the object");
    }
  }
}

}  // namespace zv
