/*
 * Checks the path of editor tables: written as a spreadsheet in XML, read back by sheet, column
 * and row id, and exchanged with a server by key. The reader is used through static calls, so a
 * lookup sees the book that was read last. Server exchanges answer through a callback while the
 * game runs.
 */
#include <gmock/gmock.h>

#include "economy/items/catalogue.hpp"
#include "engine/core/files.hpp"
#include "foundation/editor/table_exchange.hpp"
#include "foundation/editor/workbook_reader.hpp"
#include "foundation/editor/workbook_writer.hpp"
#include "server/server.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;

class TablesTest : public testing::Test {
 protected:
  // An exception from the reader passes through to the caller, which the test of malformed books
  // relies on.
  void Read(std::string_view xml) {
    ASSERT_TRUE(WriteFile(game.DataDir() / "book.xml", xml));
    XMLReader::Initialize(game.DataDir() / "book.xml");
  }

  /// The answer to a GET, or with `data` to a POST; a failure begins with "failed: ".
  std::string Exchange(const std::string& url, const std::string& key, std::optional<std::string> data = {}) {
    std::optional<std::string> answer;
    // The callback refers to the local answer, so the function runs the game until the answer is
    // there before it returns.
    const auto keep = [&](bool success, const std::string& text) {
      answer = (success ? "" : "failed: ") + text;
    };
    data ? EditorNetworkMain::SendRequest(key, *data, keep, url)
         : EditorNetworkMain::SendRequest(key, keep, url);
    EXPECT_TRUE(game.RunUntil([&] { return answer.has_value(); }));
    return answer.value_or("no answer");
  }

  TestGame game;
};

TEST_F(TablesTest, AwkwardTextsReadBackTheSame) {
  const std::string sheet = "R&D \"<1>\"";
  // Each text is a trap for XML: "]]>" ends a CDATA section, a parser turns a bare "\r\n" into
  // "\n", blanks may be trimmed, and "&amp;" must not be unescaped twice.
  const std::vector<std::string> texts{"a < b && c ]]>", "", "  ", "two\r\nlines\t", "Привет 🎮", "&amp;"};
  XMLTableInfo book{"Book", {{sheet, {"Text", "Link"}}}};
  game.ExpectError("/a?b=\"1\"&c");
  // The six blocks share one id: a lookup returns all six texts in order, while the list of keys
  // names the id once.
  for (const std::string& text : texts)
    book.lists[0].blocks.push_back({"same id", {{text}, {"go", "/a?b=\"1\"&c"}}});
  // Three columns are the id, Text and Link; seven rows are the header and six texts.
  EXPECT_THAT(book.ToXml(), HasSubstr(R"(ss:ExpandedColumnCount="3" ss:ExpandedRowCount="7")"));

  Read(book.ToXml());
  EXPECT_EQ(XMLReader::Get({sheet, "Text", "same id"}), texts);
  EXPECT_THAT(XMLReader::GetParametrsList(sheet), ElementsAre("Text", "Link"));
  EXPECT_THAT(XMLReader::GetKeysList(sheet), ElementsAre("same id"));
  EXPECT_EQ(XMLReader::Get({sheet, "Text", "other id"}), std::nullopt);
}

TEST_F(TablesTest, TheCatalogueIsExportedAnItemARow) {
  game.AllowError("/icons/");
  Read(TotalItemsStorage::Storage().Export().ToXml());
  // Equal counts also mean that no two items share a key, since repeated keys are listed once.
  EXPECT_EQ(XMLReader::GetKeysList("Total").size(), TotalItemsStorage::Items().size());
  EXPECT_THAT(XMLReader::Get({"Total", "DisplayName", "knife_default"}),
              Optional(ElementsAre(TotalItemsStorage::Find("knife_default")->displayName)));
}

TEST_F(TablesTest, TheReaderKeepsSkippedCellsInPlaceAndTrustsNothing) {
  const auto book = [](const std::string& cells) {
    return R"(<!DOCTYPE x [<!ENTITY secret SYSTEM "file:///etc/passwd">]><Workbook><Worksheet n="S"><Table>)"
           "<Row><Cell>id</Cell><Cell>A</Cell><Cell>B</Cell></Row><Row><Cell>r</Cell>" +
           cells + "</Row></Table></Worksheet></Workbook>";
  };
  // The index puts the cell under B although A has none, and the external entity stays as literal
  // text instead of being replaced by the file's content.
  Read(book(R"(<Cell ss:Index="3"><Data>&secret;</Data></Cell>)"));
  EXPECT_THAT(XMLReader::Get({"S", "B", "r"}), Optional(ElementsAre("&secret;")));
  // The malformed books are an unclosed cell, a fourth cell under three headings and a wrong root
  // element.
  for (const std::string& bad :
       {book("<Cell>"), book("<Cell/><Cell/><Cell>extra</Cell>"), std::string("<html/>")}) {
    EXPECT_THROW(Read(bad), DataError) << bad;
  }
}

TEST_F(TablesTest, ATextTravelsToTheServerInChunksAndBack) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "я&= +";
  // Sizes count bytes: "я" takes two, so a repeat is 6 bytes and 500 of them make 3000, sent as
  // 1200, 1200 and 600.
  EXPECT_THAT(EditorNetworkMain::SendingGroup("k", text).data,
              ElementsAre(testing::SizeIs(1200), testing::SizeIs(1200), testing::SizeIs(600)));

  // Held in an optional so that the test can stop the server halfway and see how exchanges fail
  // without it.
  std::optional<Server> server(std::in_place, ServerConfig{game.DataDir() / "server", PackagedContentDir()});
  const std::string saver = server->Url() + EditorNetworkMain::kSaverPath;
  const std::string geter = server->Url() + EditorNetworkMain::kGeterPath;
  game.AllowError("");
  EXPECT_EQ(Exchange(geter, "items"), "failed: NotFound");
  EXPECT_EQ(Exchange(saver, "items", "replaced"), "");
  // The second save replaces the first text instead of adding to it, even when it arrives in
  // several chunks.
  EXPECT_EQ(Exchange(saver, "items", text), "");
  EXPECT_EQ(Exchange(geter, "items"), text);
  EXPECT_EQ(Exchange(saver, "empty", ""), "");
  EXPECT_EQ(Exchange(geter, "empty"), "");
  EXPECT_EQ(Exchange(geter + "/items", "items"), text);
  EXPECT_EQ(Exchange(saver, "../escape", "x"), "failed: ");

  server.reset();
  EXPECT_EQ(Exchange(saver, "items", text), "failed: ");
  EXPECT_THAT(Exchange(geter, "items"), testing::StartsWith("failed: "));
}

}  // namespace
}  // namespace zv
