// Texts from the server and the disk (API replies, the save record, remote settings, asset
// overrides, season progress): any text reads into any record that the game describes, or is
// reported as bad, and what reads once is written back as text that reads the same.
#include <filesystem>

#include "foundation/util/json_manager.hpp"
#include "fuzz/quiet_app.hpp"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuietApp("json");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Value document = ParseJson(text);
    if (ParseJson(WriteJson(document)) != document) __builtin_trap();
  } catch (const DataError&) {
  }
  // What the game's reader makes of it for one record type, picked by the text's length so that the
  // fuzzer meets them all.
  static const std::vector<const TypeInfo*> records = [] {
    std::vector<const TypeInfo*> found;
    for (const TypeInfo* type : AllTypes())
      if (type->makeRecord) found.push_back(type);
    return found;
  }();
  std::shared_ptr<void> record;
  JsonManager::TryConvertFromJson(text, *records[size % records.size()], record);
  return 0;
}
