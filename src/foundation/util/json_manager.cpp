/*
 * Reads JSON into described records. Both conversions pass their reading step to TryRead, which
 * turns exceptions from parsing or filling into a log entry, an analytics report and false.
 */
#include "foundation/util/json_manager.hpp"

#include <fmt/core.h>

#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {

bool JsonManager::TryConvertFromJson(std::string_view json, const TypeInfo& type,
                                     std::shared_ptr<void>& value) {
  value.reset();
  return TryRead(json, [&](const Value& document) {
    if (!type.makeRecord) throw DataError(type.name + " is not a record");
    std::shared_ptr<void> record = type.makeRecord();
    ReadContext context;
    ReadRecord(*type.type, record.get(), document, context);
    // Handed over only once fully read, so a failure halfway never exposes a partial record.
    value = std::move(record);
  });
}

bool JsonManager::TryRead(std::string_view json, const std::function<void(const Value&)>& read) {
  try {
    // A null document skips the callback but still counts as success.
    if (const Value document = ParseJson(json); !document.IsNull()) read(document);
    return true;
  } catch (const std::exception& error) {
    const std::string problem = fmt::format("{}\n{}", error.what(), StackTrace());
    Debugger::Error(problem);
    am_Stratum::Error("[JsonManager]<TryConvertJsonToObject>", fmt::format("{}\n{}", json, problem));
    return false;
  }
}

}  // namespace zv
