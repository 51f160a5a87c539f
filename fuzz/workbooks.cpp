// Workbooks that the table tools read back: a malformed file is a clear error, never a crash, and
// the reader resolves no outside entities.
#include <filesystem>
#include <fstream>

#include "engine/core/app.hpp"
#include "foundation/editor/workbook_reader.hpp"

namespace {

using namespace zv;

App& Host() {
  static App app(AppConfig{.dataDir = std::filesystem::temp_directory_path() / "zuvrel-fuzz-workbook",
                           .logSink = [](LogLevel, std::string_view) {}});
  app.MakeCurrent();
  return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = Host().Config().dataDir / "workbook.xml";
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
