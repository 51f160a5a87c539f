#pragma once

#include <string>
#include <vector>

namespace zv {

/// Tables to be written as a workbook in the XML Spreadsheet 2003 format.
struct XMLTableInfo {
  /// One worksheet.
  struct XMLList {
    /// One cell.
    struct XMLValue {
      std::string display;
      std::string href = {};
    };
    /// One row.
    struct XMLBlock {
      std::string id;
      std::vector<XMLValue> values;
    };

    std::string name;
    std::vector<std::string> parameters;  ///< The columns after the id.
    std::vector<XMLBlock> blocks;
  };

  std::string name;
  std::vector<XMLList> lists;

  std::string ToXml() const;
  static std::string GenerateWorkshit(const XMLList& list);
  static std::string GenerateRow(const std::vector<XMLList::XMLValue>& values);
  static std::string GenerateCell(const std::string& value, const std::string& href);
};

}  // namespace zv
