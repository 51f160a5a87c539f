/*
 * Packs groups of maps into zip files for the server and records their versions twice: in a
 * versions file among the bundles, and in the list document itself. That list is changed in place
 * within `documents`, so a caller has to write the documents after this runs, not before. The
 * returned paths tell it which ones to leave out.
 */
#include "tools/bundles.hpp"

#include <fmt/core.h>

#include "engine/resources/bundle.hpp"
#include "foundation/resources/bundle_loader.hpp"

namespace zv {
namespace {

std::map<std::string, Value> MapsOf(const std::string& id, const Documents& documents) {
  std::map<std::string, Value> maps;
  for (const auto& [path, document] : documents) {
    const std::string name = document.kind == Document::Kind::scene ? path.substr(path.find('/') + 1) : path;
    // The slash keeps longer names out: id "city" takes "city" and "city/park", but not
    // "cityscape".
    if (document.isMap && (name == id || name.starts_with(id + "/"))) maps[path] = document.value;
  }
  return maps;
}

/// Taken from the content, so that nobody can forget to raise it.
int VersionOf(const Bytes& zip) {
  // Seven hex digits are at most 0xfffffff, or 268435455, which fits an int; an eighth could make
  // std::stoi throw.
  return std::stoi(Fingerprint(zip).substr(0, 7), nullptr, 16);
}

}  // namespace

std::set<std::string> CookBundles(Documents& documents, Output& output, Problems& problems) {
  const auto list = documents.find(BundlesList::kPath);
  Value* entries = list == documents.end() ? nullptr : list->second.value.Find("bundles");
  if (!entries || !entries->IsList()) return {};

  std::set<std::string> bundled;
  BundlesList::Container served;
  for (Value& entry : entries->AsList()) {
    const Value* named = entry.Find("id");
    const std::string id = named && named->IsString() ? named->AsString() : "";
    const auto maps = MapsOf(id, documents);
    if (maps.empty()) {
      problems.Add(entry, fmt::format("unknown map '{}'", id));
      continue;
    }
    for (const auto& map : maps) bundled.insert(map.first);
    const Bytes zip = Bundle::Pack(maps);
    output.Write(fmt::format("bundles/{}{}", RequestResource::platform, ToLower(id)), zip);
    served.bundles.push_back({id, {{.version = VersionOf(zip), .size = static_cast<int>(zip.size())}}});
    entry.Set("versions", ToValue(served.bundles.back().versions));
  }
  const std::string json = WriteJson(ToValue(served));
  output.Write(fmt::format("bundles/{}", BundlesList::kVersionsFile), Bytes(json.begin(), json.end()));
  return bundled;
}

}  // namespace zv
