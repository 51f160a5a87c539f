/*
 * Reads an XML Spreadsheet workbook into nested maps and answers lookups from them. Initialize
 * parses the file and turns each worksheet into columns, row ids and lists of texts, by way of
 * ReadWorksheet and ReadCells. The result lives in the App's state and is replaced as a whole by
 * the next Initialize. The lookups only read it, and find nothing until a workbook has been read.
 */
#include "foundation/editor/workbook_reader.hpp"

#include <fmt/core.h>

#include <pugixml.hpp>

#include "engine/core/app.hpp"
#include "engine/core/codec.hpp"

namespace zv {
namespace {

/// Cell texts by their position, from 0.
using Cells = std::map<int, std::string>;

struct ReaderState {
  Value storageDictionary = Value::Map();
};

// Joins the text of the node and of everything below it in document order, so a cell whose text is
// split among formatting elements still reads as one string.
std::string InnerText(pugi::xml_node node) {
  std::string text = node.value();
  for (const pugi::xml_node child : node) text += InnerText(child);
  return text;
}

Cells ReadCells(pugi::xml_node row) {
  constexpr unsigned kMaxColumns = 16384;
  Cells cells;
  int position = 0;
  for (const pugi::xml_node cell : row.children("Cell")) {
    // Spreadsheet programs leave empty cells out, and number the one that follows.
    const unsigned number = cell.attribute("ss:Index").as_uint();
    // ss:Index counts from 1, and a missing one reads as 0, which leaves the position running on.
    // Two plain cells, one with index 5 and a plain one land at 0, 1, 4 and 5. The cap keeps the
    // cast within int.
    if (number > 0) position = static_cast<int>(std::min(number, kMaxColumns)) - 1;
    cells[position++] = InnerText(cell.first_child());
  }
  return cells;
}

Value& MemberOr(Value& map, const std::string& key, Value fresh) {
  if (!map.Find(key)) map.Set(key, std::move(fresh));
  return *map.Find(key);
}

// The first row names the columns. With the header id, price and the rows a, 5 and a, 7, the
// result is price -> a -> [5, 7]. Columns that share a name also share their lists.
Value ReadWorksheet(pugi::xml_node worksheet) {
  Value sheet = Value::Map();
  std::optional<Cells> header;
  for (const pugi::xml_node row : worksheet.child("Table").children("Row")) {
    Cells cells = ReadCells(row);
    if (!header) {
      header = std::move(cells);
      continue;
    }
    // A row without a first cell gets an empty id here. The id is then erased so that it isn't
    // stored as a value of its own column.
    const std::string id = cells[0];
    cells.erase(0);
    for (const auto& [position, text] : cells) {
      if (header->contains(position)) {
        MemberOr(MemberOr(sheet, header->at(position), Value::Map()), id, Value::List())
            .AsList()
            .push_back(text);
      } else if (!text.empty()) {
        throw DataError(fmt::format("the row '{}' of the worksheet '{}' has a cell under no column name", id,
                                    worksheet.first_attribute().value()));
      }
    }
  }
  return sheet;
}

std::vector<std::string> KeysOf(const Value* map) {
  std::vector<std::string> keys;
  if (!map) return keys;
  for (const auto& member : map->AsMap()) keys.push_back(member.first);
  return keys;
}

}  // namespace

// The old tables are dropped first and the new ones stored last, so a throw in between leaves the
// reader empty and not half filled. The whitespace flag keeps a text of blanks only when it is its
// element's sole child, which drops the indentation between elements.
void XMLReader::Initialize(const std::filesystem::path& path) {
  state<ReaderState>() = {};
  pugi::xml_document document;
  // The parser skips a document type, so no entity of the file's own is ever resolved.
  const auto result = document.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!result)
    throw DataError(fmt::format("{}: {} (at byte {})", path.string(), result.description(), result.offset));
  const pugi::xml_node workbook = document.child("Workbook");
  if (!workbook) throw DataError(path.string() + ": this is no workbook");

  Value sheets = Value::Map();
  for (const pugi::xml_node worksheet : workbook.children("Worksheet")) {
    const std::string name = worksheet.first_attribute().value();
    if (sheets.Find(name))
      throw DataError(fmt::format("{}: two worksheets are named '{}'", path.string(), name));
    sheets.Set(name, ReadWorksheet(worksheet));
  }
  state<ReaderState>().storageDictionary = std::move(sheets);
}

// Needs exactly three keys; with another number, or once a level lacks its key, the pointer stays
// null and the answer is nullopt.
std::optional<std::vector<std::string>> XMLReader::Get(const std::vector<std::string>& keys) {
  const Value* level = keys.size() == 3 ? &storageDictionary() : nullptr;
  for (const std::string& key : keys) level = level ? level->Find(key) : nullptr;
  if (!level) return std::nullopt;
  return FromValue<std::vector<std::string>>(*level);
}

// A column appears here only if some row had a cell for it. An unknown worksheet gives an empty
// list.
std::vector<std::string> XMLReader::GetParametrsList(std::string_view tableKey) {
  return KeysOf(storageDictionary().Find(tableKey));
}

std::vector<std::string> XMLReader::GetKeysList(std::string_view tableKey) {
  const Value* sheet = storageDictionary().Find(tableKey);
  return KeysOf(sheet && !sheet->AsMap().empty() ? &sheet->AsMap().front().second : nullptr);
}

const Value& XMLReader::storageDictionary() {
  return state<ReaderState>().storageDictionary;
}

}  // namespace zv
