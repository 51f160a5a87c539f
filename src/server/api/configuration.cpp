/*
 * Serves the game's settings and data assets, laying the operator's files in the data folder over
 * the packaged content. GetSettings merges settings.json into the packaged parameters, while
 * GetScriptables sends the overrides asked for, one line each. The files are read again for each
 * request, and an unreadable override is treated as absent.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "server/api/handlers.hpp"

namespace zv::api {
namespace {

constexpr std::size_t kMaxTargets = 256;

/// Files are read for each request, so that an edit needs no restart. A faulty one counts as missing.
Value ReadJsonObject(const std::filesystem::path& file) {
  const auto text = ReadTextFile(file);
  if (!text) return {};
  try {
    return ParseJson(*text).AsMap();
  } catch (const DataError& error) {
    Log::Error(fmt::format("{} is ignored: {}", file.string(), error.what()));
    return {};
  }
}

// Settings are sent as text: 3 becomes "3" and true becomes "true", while a text stays as it is,
// without added quotes.
Value AsText(const Value& value) {
  return value.IsString() ? value : Value(WriteJson(value));
}

bool IsStorageId(std::string_view id) {
  // An id becomes a file name in AssetOverride, so dots and path separators are refused. The
  // unsigned type matters: isalnum is undefined for negative values.
  return !id.empty() && std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

Value PackagedAsset(const ServerConfig& config, std::string_view path) {
  const auto bytes = ReadFile(config.contentDir / fmt::format("{}.cbor", path));
  return bytes ? ParseCbor(*bytes) : Value();
}

Value AssetOverride(const ServerConfig& config, const std::string& storageId) {
  // The id goes into the path unchecked here; callers test it with IsStorageId first.
  return ReadJsonObject(config.dataDir / "overrides" / (storageId + ".json"));
}

std::string GetSettings(const Request& request) {
  Value settings = Value::Map{};
  const Value packaged = PackagedAsset(request.config, "RemoteSettings/ParametersAsset");
  if (const Value* rows = packaged.Find("Parameters")) {
    for (const Value& row : rows->AsList()) settings.Set(row.At("Key").AsString(), AsText(row.At("Value")));
  }
  const Value changes = ReadJsonObject(request.config.dataDir / "settings.json");
  for (const auto& [key, value] : changes.IsMap() ? changes.AsMap() : Value::Map{}) {
    // A null removes a packaged setting. With {"A": null, "B": 3}, A disappears and B becomes "3".
    if (value.IsNull()) {
      settings.Erase(key);
    } else {
      settings.Set(key, AsText(value));
    }
  }
  return WriteJson(Value::Map{{"GlobalArray", settings}});
}

// Every override that is asked for is sent: a file's date doesn't say when it was put in place.
std::string GetScriptables(const Request& request) {
  const std::string& key = request.body.At("data_key").AsString();
  std::set<std::string> ids;
  if (key == "all") {
    ids.insert(kSeasonAsset);
    // With the error code, a missing folder gives an empty walk instead of an exception.
    std::error_code missing;
    for (const auto& entry :
         std::filesystem::directory_iterator(request.config.dataDir / "overrides", missing)) {
      if (IsStorageId(entry.path().stem().string())) ids.insert(entry.path().stem().string());
    }
  } else {
    // Anything but "all" is itself JSON text, with the wanted ids in targetIds.
    const Value asked = ParseJson(key);
    for (const Value& id : asked.At("targetIds").AsList()) ids.insert(id.AsString());
    // The set has already merged duplicates, so the limit applies to distinct ids.
    if (ids.size() > kMaxTargets || !std::ranges::all_of(ids, IsStorageId)) throw DataError("bad targetIds");
  }
  std::string lines;
  for (const std::string& id : ids) {
    const Value asset = id == kSeasonAsset ? SeasonOverride(request) : AssetOverride(request.config, id);
    // Escaping "~" inside the JSON leaves the one after the id as the only "~" in the line; a JSON
    // reader still gets the same text.
    if (!asset.IsNull()) lines += fmt::format("{}:~{}\n", id, ReplaceAll(WriteJson(asset), "~", "\\u007e"));
  }
  return lines;
}

}  // namespace zv::api
