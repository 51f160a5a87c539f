/*
 * Checks in both directions that the described component types agree with what content places.
 * Names are collected from scenes and object templates, then widened to the base types of what was
 * found. A component outside that set needs an entry in one of the two reason tables, and every
 * table entry must in turn name a component that content doesn't place. WhyOffContent answers from
 * the same tables, so an entry both silences the check and explains the type.
 */
#include "tools/unplaced_components.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <utility>

#include "engine/core/type.hpp"
#include "tools/expander.hpp"

namespace zv {
namespace {

using Reason = std::pair<std::string_view, std::string_view>;

/// Components that content never places, each with the reason.
constexpr std::array kReasons = {
    // Code adds them as it runs.
    Reason{"hnet_Worker", "the HTTP client makes it with its first request"},
    Reason{"StaticBatch", "StaticBatcher adds it to the tree that it combines"},
    Reason{"Synchronizer", "the spawn pool makes it when the rooms first spawn an object"},
    Reason{"ThreadsActivity", "the worker pool makes it, with its main-thread queue, before the first scene"},
    Reason{"TimerFocusWatch", "the timers make it after the first scene, for their focus and quit hooks"},
    // Legacy and debug components.
    Reason{"OptionsManager", "the legacy options panel, which Settings has replaced"},
    Reason{"PHP_API", "the legacy web text fetch, which no module calls"},
    Reason{"TestScript", "a test component that logs the player's record"},
    Reason{"Test",
           "a debug component that logs the moments of its life and the calls that scenes wire to it"},
    Reason{"logcatcher", "a debug view that mirrors the log into a text field"},
    Reason{"SaveManager", "a legacy save component that does nothing and holds nothing"},
    Reason{"IgnoreUiRaycastWhenInactive",
           "a legacy pointer filter for what the input does anyway: a hidden element never takes a finger"},
};

/// Scene helpers built and tested for situations that no shipped screen or map has. An entry goes once
/// a screen needs its type and places it.
constexpr std::array kUnneededHelpers = {
    Reason{"CoinMoving",
           "a coin kept after a number by its count of digits, which every such coin here has from its row "
           "layout"},
    Reason{"UIDoubleSpawner", "a control lifted above a dimmed screen, which no screen has"},
    Reason{"AdsConnector::Counter",
           "an advertisement after a number of calls: the run's own pacing already shows them, and no second "
           "placement is chosen"},
    Reason{"AdsConnector::Invoker",
           "an advertisement on a scene event: the run's own pacing already shows them, and no second "
           "placement is chosen"},
    Reason{"CustomizationInspectorMulti",
           "a pop-up that nothing opens yet: no code hands it a list of items"},
    Reason{"TouchCamera", "an orthographic view that the game doesn't have"},
    Reason{"CameraScaler", "a camera under a scaled root, which no scene has"},
    Reason{"RectChangesListener",
           "a reaction to a changing pivot, anchor, scale or rotation, which no screen needs"},
    Reason{"SizeFilterPro", "a rectangle placed by anchors that must copy another, which no screen has"},
    Reason{"rp_PoolChecker", "nothing yet: no code takes instances from the pools that it fills"},
    Reason{"rp_PoolItem",
           "the mark of a pooled template, by which a freed instance goes back to its pool: no template is "
           "pooled yet, as no code takes instances from the pools"},
    Reason{"PreloadResources",
           "an early request for objects that may come in bundles: a bundled map downloads when the player "
           "opens it, and no scene fetches one sooner"},
    Reason{"TimerController", "nothing yet: no screen reads the time that it measures"},
};

/// The component entries of an object and of everything below it.
void CollectComponents(const Value& object, std::set<std::string>& placed) {
  // An entry that isn't a map holds no components, so it is passed over without a problem being
  // reported.
  if (!object.IsMap()) return;
  for (const auto& entry : object.AsMap()) {
    // Whatever follows '#' is dropped, so a key "TestScript#2" is recorded as "TestScript".
    // Without a '#', find gives npos and the whole key is kept.
    if (IsComponentKey(entry.first)) placed.insert(entry.first.substr(0, entry.first.find('#')));
  }
  if (const Value* children = object.Find("children"); children && children->IsList()) {
    for (const Value& child : children->AsList()) CollectComponents(child, placed);
  }
}

/// What scenes and templates place; a data asset's fields place nothing, whatever their names.
void CollectPlaced(const Document& document, std::set<std::string>& placed) {
  // An object document is itself the root of a tree, while a scene keeps its roots in the list
  // "objects".
  if (document.kind == Document::Kind::object) return CollectComponents(document.value, placed);
  if (document.kind != Document::Kind::scene) return;
  if (const Value* objects = document.value.Find("objects"); objects && objects->IsList()) {
    for (const Value& object : objects->AsList()) CollectComponents(object, placed);
  }
}

// A type counts when its chain of bases reaches "Component", it isn't "Component" itself, and
// makeTracked is set. A base without makeTracked therefore never has to be placed or listed.
bool IsComponent(const TypeInfo& type) {
  for (const TypeInfo* base = &type; base; base = base->Base())
    if (base->name == "Component") return type.makeTracked && &type != base;
  return false;
}

/// The placed types and all their bases: a base reaches the player through what derives from it.
std::set<std::string> Reached(const std::set<std::string>& placed) {
  // Names that FindType doesn't know, or that aren't components, add nothing here. For the rest
  // the whole chain goes in: if content places only B, which derives from A, both A and B count as
  // reached.
  std::set<std::string> reached;
  for (const std::string& name : placed) {
    if (const TypeInfo* type = FindType(name); type && IsComponent(*type)) {
      for (const TypeInfo* base = type; base; base = base->Base()) reached.insert(base->name);
    }
  }
  return reached;
}

// An empty result means "not listed", so each entry needs a reason that isn't empty, or the check
// treats its type as missing from the table. The returned view points at the table's string
// literals and stays valid for the whole run.
std::string_view Find(const auto& table, std::string_view type) {
  const auto found = std::ranges::find(table, type, &Reason::first);
  return found == table.end() ? std::string_view() : found->second;
}

}  // namespace

std::string_view WhyOffContent(std::string_view type) {
  const std::string_view reason = Find(kReasons, type);
  return reason.empty() ? Find(kUnneededHelpers, type) : reason;
}

void CheckEveryComponentIsPlaced(const Documents& documents, Problems& problems) {
  std::set<std::string> placed;
  for (const auto& entry : documents) CollectPlaced(entry.second, placed);
  const std::set<std::string> reached = Reached(placed);
  for (const TypeInfo* type : AllTypes()) {
    // Three things excuse a type: it isn't a component that can be made, content reaches it
    // directly or through a derived type, or a table gives its reason.
    if (!IsComponent(*type) || reached.contains(type->name) || !WhyOffContent(type->name).empty()) continue;
    problems.Add(
        fmt::format("no scene or template places the component '{}', and it is not listed as one "
                    "that code adds, nor as legacy or debug",
                    type->name));
  }
  // The tables are arrays of different lengths and so of different types; spans let one loop go
  // through both.
  for (const auto& table : {std::span<const Reason>(kReasons), std::span<const Reason>(kUnneededHelpers)}) {
    for (const auto& [name, reason] : table) {
      const TypeInfo* type = FindType(name);
      // Catches an entry left behind after its type was renamed, removed or stopped being a
      // component.
      if (!type || !IsComponent(*type)) {
        problems.Add(
            fmt::format("'{}' is listed among the components that content never places, but is none", name));
      } else if (placed.contains(type->name)) {
        // This looks at the placed names, not the reached ones. A listed base whose derived type
        // is placed may keep its entry; only placing the listed type itself makes the entry wrong.
        problems.Add(fmt::format(
            "'{}' is listed among the components that content never places, but is placed", name));
      }
    }
  }
}

}  // namespace zv
