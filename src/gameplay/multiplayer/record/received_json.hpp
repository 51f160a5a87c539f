#pragma once

#include "engine/core/codec.hpp"

namespace zv {

void LogMalformedRecord(std::string_view what, const DataError& error);

/// Reads a record that another player wrote. Null, with an error that names `what`, when it is malformed.
template <class T>
std::optional<T> ReadReceived(std::string_view what, std::string_view json) {
  try {
    const Value document = ParseJson(json);
    if (!document.IsMap()) throw DataError("it is no JSON object");
    return FromValue<T>(document);
  } catch (const DataError& error) {
    LogMalformedRecord(what, error);
    return std::nullopt;
  }
}

}  // namespace zv
