/*
 * Turns YAML written in a test into cooked data or a live object. Cook expands the text with the
 * theme and templates, which ShippedSources reads from the content's source folder on demand, and
 * Spawn builds and instantiates the result.
 */
#include "support/spawn.hpp"

#include "engine/core/files.hpp"
#include "engine/scene/scenes.hpp"
#include "tools/expander.hpp"
#include "tools/yaml.hpp"

namespace zv {
namespace {

/// Reads the shipped sources as they are asked for.
class ShippedSources {
 public:
  // Null when the file can't be read. Map entries stay where they are as others are added, so a
  // returned pointer holds while further templates are read.
  const Value* Find(const std::string& name) {
    const std::string file = ZUVREL_CONTENT_SOURCE "/" + name + ".yaml";
    const auto text = ReadTextFile(file);
    return text ? &read_.try_emplace(name, ParseYaml(*text, file)).first->second : nullptr;
  }

 private:
  std::map<std::string, Value> read_;
};

Value Cook(const std::string& yaml, bool isObject) {
  ShippedSources sources;
  Problems problems;
  const Value* theme = sources.Find("theme");
  const auto findTemplate = [&](const std::string& path) { return sources.Find("templates/" + path); };
  Expander expander(theme ? *theme : Value(), findTemplate, problems);
  const Value source = ParseYaml(yaml, "test");
  Value cooked = isObject ? expander.Tree(source, "Spawned") : expander.Data(source);
  // Problems are gathered during the whole expansion and thrown together, one to a line.
  if (!problems.Empty()) throw DataError(Join(problems.All(), "\n"));
  return cooked;
}

}  // namespace

Value CookObject(const std::string& yaml) {
  return Cook(yaml, true);
}

Value CookData(const std::string& yaml) {
  return Cook(yaml, false);
}

Object* Spawn(const std::string& yaml, Object* parent) {
  return Instantiate(BuildTemplate(CookObject(yaml)), parent);
}

}  // namespace zv
