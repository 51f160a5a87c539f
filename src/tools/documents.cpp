/*
 * Reads the YAML sources in two passes. The first reads the files and sorts them by folder into
 * kinds and resource paths; the second expands them, which has to wait because a template may be
 * used by a file that is read before it. The results go into a map of their own, so the templates
 * stay unexpanded for the next use.
 */
#include "tools/documents.hpp"

#include <fmt/core.h>

#include <set>

#include "engine/core/files.hpp"
#include "engine/core/text.hpp"
#include "tools/expander.hpp"
#include "tools/yaml.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;
using Kind = Document::Kind;

Value ReadSource(const fs::path& file, Problems& problems) {
  try {
    const auto text = ReadTextFile(file);
    if (!text) throw DataError(file.string() + ": can't be read");
    Value source = ParseYaml(*text, file);
    if (source.IsMap()) return source;
    problems.Add(source, "a file holds one map of keys and values");
  } catch (const DataError& error) {
    problems.Add(error.what());
  }
  return {};
}

/// `name` is the file's path in the source folder, without its extension.
void AddDocument(Documents& documents, const std::string& name, Value source, Problems& problems) {
  const std::size_t slash = name.find('/');
  const std::string folder = slash == std::string::npos ? "data" : name.substr(0, slash);
  // With no slash, npos + 1 wraps to 0 and the whole name is kept, so "prices" in the source
  // folder itself is treated like "data/prices".
  const std::string inFolder = name.substr(slash + 1);
  const bool isMap = folder == "maps";

  Kind kind = Kind::data;
  std::string path = inFolder;
  // A map with `objects` is a scene, so "maps/city" becomes "scenes/city"; without it the map is
  // one object with the path "city".
  if (folder == "scenes" || (isMap && source.Find("objects"))) {
    kind = Kind::scene;
    path = "scenes/" + inFolder;
  } else if (folder == "templates" || isMap) {
    kind = Kind::object;
  } else if (folder == "audio") {
    kind = Kind::sound;
    path = name;
  } else if (folder != "data") {
    return problems.Add(source, fmt::format("nothing is cooked from YAML in the folder '{}'", folder));
  }
  // "data/door" and "templates/door" both give "door"; the first in sorted order is kept.
  if (documents.contains(path)) {
    return problems.Add(source, fmt::format("another file has the resource path '{}' too", path));
  }
  documents[path] = {kind, isMap, std::move(source)};
}

Value Expand(Expander& expander, const std::string& path, const Document& source) {
  // A file that couldn't be read keeps its path with a null value, so a name that refers to it is
  // still found.
  if (source.value.IsNull()) return {};
  if (source.kind == Kind::scene) return expander.Scene(source.value);
  if (source.kind == Kind::object) return expander.Tree(source.value, Split(path, '/').back());
  return expander.Data(source.value);
}

}  // namespace

Documents ReadDocuments(const fs::path& source, Problems& problems) {
  // Sorted, so that the order of problems and the winner of a path clash don't depend on the file
  // system.
  std::set<fs::path> files;
  for (const fs::path& file : fs::recursive_directory_iterator(source)) {
    if (file.extension() == ".yaml") files.insert(file);
  }
  Value theme;
  Documents sources;
  for (const fs::path& file : files) {
    const std::string name = file.lexically_relative(source).replace_extension();
    if (name == "theme") {
      theme = ReadSource(file, problems);
    } else {
      AddDocument(sources, name, ReadSource(file, problems), problems);
    }
  }

  const auto findTemplate = [&](const std::string& path) {
    const auto found = sources.find(path);
    return found != sources.end() && found->second.kind == Kind::object ? &found->second.value : nullptr;
  };
  Expander expander(theme, findTemplate, problems);
  Documents expanded;
  for (const auto& [path, document] : sources) {
    expanded[path] = {document.kind, document.isMap, Expand(expander, path, document)};
  }
  return expanded;
}

}  // namespace zv
