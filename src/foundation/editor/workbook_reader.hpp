#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/value.hpp"

namespace zv {

/// Looks cells up in the workbook that was read last.
class XMLReader {
 public:
  /// Throws DataError when the file is missing or malformed, and then holds nothing.
  static void Initialize(const std::filesystem::path& path);

  /// The texts at {worksheet, column, row id}; several when the row id is repeated.
  static std::optional<std::vector<std::string>> Get(const std::vector<std::string>& keys);
  /// The column names of a worksheet.
  static std::vector<std::string> GetParametrsList(std::string_view tableKey);
  /// The row ids under a worksheet's first column.
  static std::vector<std::string> GetKeysList(std::string_view tableKey);

  /// Worksheet, then column, then row id, then the list of texts; each level in the file's order.
  static const Value& storageDictionary();
};

}  // namespace zv
