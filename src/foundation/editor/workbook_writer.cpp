/*
 * Writes tables as one XML string, built from the outside in: ToXml adds the worksheets to a fixed
 * header, each worksheet adds its rows, and each row its cells. The strings given by the caller go
 * through Escaped before they enter the markup. Nothing is written to disk here; the caller gets
 * the text.
 */
#include "foundation/editor/workbook_writer.hpp"

#include <fmt/core.h>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace zv {
namespace {

// Leaves the Workbook element open; ToXml closes it after the last worksheet. GenerateCell refers
// to the style s62 by its id, so the two must be changed together.
constexpr std::string_view kHeader = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:o="urn:schemas-microsoft-com:office:office"
 xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:html="http://www.w3.org/TR/REC-html40">
 <DocumentProperties xmlns="urn:schemas-microsoft-com:office:office">
  <Author>ZU VREL</Author>
  <LastAuthor>ZU VREL</LastAuthor>
  <Created>2019-05-10T13:50:27Z</Created>
  <Version>15.0</Version>
 </DocumentProperties>
 <OfficeDocumentSettings xmlns="urn:schemas-microsoft-com:office:office">
  <AllowPNG/>
  <PixelsPerInch>96</PixelsPerInch>
 </OfficeDocumentSettings>
 <ExcelWorkbook xmlns="urn:schemas-microsoft-com:office:excel">
  <WindowHeight>17600</WindowHeight>
  <WindowWidth>28800</WindowWidth>
  <WindowTopX>0</WindowTopX>
  <WindowTopY>460</WindowTopY>
  <ProtectStructure>False</ProtectStructure>
  <ProtectWindows>False</ProtectWindows>
 </ExcelWorkbook>
 <Styles>
  <Style ss:ID="Default" ss:Name="Normal">
   <Alignment ss:Vertical="Bottom"/>
   <Borders/>
   <Font ss:FontName="Calibri" x:Family="Swiss" ss:Size="12" ss:Color="#000000"/>
   <Interior/>
   <NumberFormat/>
   <Protection/>
  </Style>
  <Style ss:ID="s62" ss:Name="Гиперссылка">
   <Font ss:FontName="Calibri" x:Family="Swiss" ss:Size="12" ss:Color="#00ABEA" ss:Underline="Single"/>
  </Style>
 </Styles>)";

/// Safe as an element's text and in quotes. What XML can't hold at all becomes U+FFFD.
std::string Escaped(std::string_view text) {
  std::u32string escaped;
  for (const char32_t c : DecodeUtf8(text)) {
    switch (c) {
      case '&': escaped += U"&amp;"; break;
      case '<': escaped += U"&lt;"; break;
      case '>': escaped += U"&gt;"; break;
      case '"': escaped += U"&quot;"; break;
      // Tabs and line breaks are written as character references because an XML parser turns raw
      // ones in an attribute into spaces, and a raw carriage return in text into a line feed.
      case '\t': escaped += U"&#9;"; break;
      case '\n': escaped += U"&#10;"; break;
      case '\r': escaped += U"&#13;"; break;
      // Tab, line feed and carriage return have their own cases, so this replaces the other
      // control characters: U+0007 becomes U+FFFD.
      default: escaped += c < ' ' || c == 0xFFFE || c == 0xFFFF ? U'\uFFFD' : c;
    }
  }
  return EncodeUtf8(escaped);
}

}  // namespace

std::string XMLTableInfo::ToXml() const {
  std::string xml = ReplaceAll(kHeader, "\n", "\r\n") + "\n";
  for (const XMLList& list : lists) xml += GenerateWorkshit(list);
  return xml + "\n</Workbook>";
}

// The declared size counts the id column and the header row too: 3 parameters and 10 blocks give 4
// columns and 11 rows. It is taken from the parameters alone, so a block must not hold more values
// than there are parameters.
std::string XMLTableInfo::GenerateWorkshit(const XMLList& list) {
  std::string xml = fmt::format(
      " <Worksheet ss:Name=\"{}\">\n"
      "<Table ss:ExpandedColumnCount=\"{}\" ss:ExpandedRowCount=\"{}\" x:FullColumns=\"1\"\n"
      "   x:FullRows=\"1\" ss:DefaultColumnWidth=\"65\" ss:DefaultRowHeight=\"16\">\n",
      Escaped(list.name), list.parameters.size() + 1, list.blocks.size() + 1);
  std::vector<XMLList::XMLValue> row{{"id"}};
  for (const std::string& parameter : list.parameters) row.push_back({parameter});
  xml += GenerateRow(row) + "\n";
  for (const XMLList::XMLBlock& block : list.blocks) {
    // The row is a copy, so the list stays unchanged. With the id put in front, the first value
    // falls under the first parameter.
    row = block.values;
    row.insert(row.begin(), {block.id});
    xml += GenerateRow(row) + "\n";
  }
  return xml + "  </Table>\n </Worksheet>";
}

// Cells carry no index, so their order alone sets their column. A value left blank must still be
// present, or those after it move one column to the left.
std::string XMLTableInfo::GenerateRow(const std::vector<XMLList::XMLValue>& values) {
  std::string xml = "   <Row>\n";
  for (const XMLList::XMLValue& value : values) xml += GenerateCell(value.display, value.href) + "\n";
  return xml + "   </Row>";
}

// Each value is written with the type String, so "007" keeps its zeros. An empty href gives a
// plain cell without link or style.
std::string XMLTableInfo::GenerateCell(const std::string& value, const std::string& href) {
  std::string link;
  if (!href.empty()) {
    Log::Error(href);
    link = fmt::format(R"( ss:StyleID="s62" ss:HRef="{}")", Escaped(href));
  }
  return fmt::format(R"(    <Cell{}><Data ss:Type="String">{}</Data></Cell>)", link, Escaped(value));
}

}  // namespace zv
