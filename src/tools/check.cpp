/*
 * Checks cooked content by building documents and looking up the names they use. Names are sought
 * among the documents, the sprites, the item ids and the files in the output, so this has to run
 * after the output is filled. What is wrong goes into a shared problem list and checking goes on,
 * so one run can report many faults.
 */
#include "tools/check.hpp"

#include <fmt/core.h>

#include "engine/scene/scenes.hpp"
#include "tools/map_check.hpp"
#include "tools/unplaced_components.hpp"

namespace zv {
namespace {

constexpr const char* kCatalogue = "TotalItemsStorage";
constexpr const char* kSceneOrder = "scenes";
constexpr std::string_view kTempEnding = "_temp";

// Stops descending at a value that has a string `id`, so ids nested inside an item aren't
// collected as items of their own.
void CollectIds(const Value& value, std::set<std::string>& ids) {
  if (const Value* id = value.Find("id"); id && id->IsString()) {
    ids.insert(id->AsString());
  } else if (value.IsList()) {
    for (const Value& item : value.AsList()) CollectIds(item, ids);
  } else if (value.IsMap()) {
    for (const auto& member : value.AsMap()) CollectIds(member.second, ids);
  }
}

/// Knows everything that content can refer to by name.
class Checker {
 public:
  Checker(const Documents& documents, const SpriteNames& sprites, const Output& output, Problems& problems)
      : documents_(documents), sprites_(sprites), output_(output), problems_(problems) {
    // Without the catalogue the set stays empty, and item names are then reported as unknown.
    if (documents.contains(kCatalogue)) CollectIds(documents.at(kCatalogue).value, items_);
  }

  void Check(const std::string& path, const Document& document) {
    if (document.value.IsNull() || document.kind == Document::Kind::sound) return;
    try {
      if (path == kSceneOrder) {
        for (const Value& scene : document.value.At("order").AsList()) Require("scene", scene);
      } else if (HasItsKey(document)) {
        CheckDocument(document.value,
                      {[&](const DataError& error) { problems_.Add(error.what()); },
                       [&](std::string_view kind, const Value& name) { Require(kind, name); }});
        if (document.isMap) CheckMap(document.value, problems_);
      }
    } catch (const std::exception& error) {
      // Keeps one document that throws from ending the check of the others.
      problems_.Add(document.value, error.what());
    }
  }

 private:
  bool HasItsKey(const Document& document) {
    if (document.kind == Document::Kind::object) return true;
    const char* key = document.kind == Document::Kind::scene ? "objects" : "type";
    if (document.value.Find(key)) return true;
    problems_.Add(document.value, fmt::format("'{}' is missing", key));
    return false;
  }

  void Require(std::string_view kind, const Value& name) {
    // An empty name counts as no reference, and a value that isn't a string is passed over here.
    if (!name.IsString() || name.AsString().empty() || Exists(kind, name.AsString())) return;
    problems_.Add(name, fmt::format("unknown {} '{}'", kind, name.AsString()));
  }

  bool Exists(std::string_view kind, const std::string& name) const {
    if (kind == "sprite") return sprites_.contains(name);
    if (kind == "item") return IsItem(name);
    if (kind == "scene") return IsScene(name);
    const auto document = documents_.find(name);
    // A template has to be an object document; kinds not named in this method may be any document
    // or a file in the output.
    if (kind == "template")
      return document != documents_.end() && document->second.kind == Document::Kind::object;
    return document != documents_.end() || output_.Holds(name);
  }

  bool IsItem(const std::string& id) const {
    // "sword_temp" passes when the catalogue has "sword".
    return items_.contains(id) ||
           (id.ends_with(kTempEnding) && items_.contains(id.substr(0, id.size() - kTempEnding.size())));
  }

  bool IsScene(const std::string& name) const {
    // A scene may be named in a different case from its path, so a plain map lookup won't do and
    // the paths are compared one by one.
    const auto matches = [&](const auto& entry) { return EqualsIgnoringCase(entry.first, "scenes/" + name); };
    return std::ranges::any_of(documents_, matches);
  }

  const Documents& documents_;
  const SpriteNames& sprites_;
  const Output& output_;
  Problems& problems_;
  std::set<std::string> items_;
};

}  // namespace

void CheckDocuments(const Documents& documents, const SpriteNames& sprites, const Output& output,
                    Problems& problems) {
  AppConfig config;
  // The host app is pointed at the output folder and stays alive until the checks are done. For
  // "out" its data folder is "out-cache", beside the output and not in it.
  config.contentDir = output.Folder();
  config.dataDir = output.Folder().string() + "-cache";
  const App host(std::move(config));
  Checker checker(documents, sprites, output, problems);
  for (const auto& [path, document] : documents) checker.Check(path, document);
  // Only a whole game has its scene order; a part of one, cooked alone, needn't place everything.
  if (documents.contains(kSceneOrder)) CheckEveryComponentIsPlaced(documents, problems);
}

}  // namespace zv
