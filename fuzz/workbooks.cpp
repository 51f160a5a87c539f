// Workbooks that the table tools read back: a malformed file is a clear error, never a crash, and
// the reader resolves no outside entities.
#include <filesystem>
#include <fstream>

#include "foundation/editor/workbook_reader.hpp"
#include "fuzz/quiet_app.hpp"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = QuietApp("workbook").Config().dataDir / "workbook.xml";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    XMLReader::Initialize(path);
    for (const auto& [sheet, columns] : XMLReader::storageDictionary().AsMap()) XMLReader::GetKeysList(sheet);
  } catch (const DataError&) {
  }
  return 0;
}
