/*
 * Adds four subcommands to a CLI11 application: two work on local workbooks, two exchange table
 * texts with a server over HTTP. Parsing fills one shared TableOptions, and the chosen command's
 * callback then reads it. Each command builds its own QuietApp, and the two network commands block
 * in its Await until the reply has come. Failures leave as exceptions for the caller of the parser
 * to handle.
 */
#include "tools/table_commands.hpp"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <thread>

#include "economy/items/catalogue.hpp"
#include "engine/core/app.hpp"
#include "engine/core/files.hpp"
#include "foundation/editor/table_exchange.hpp"
#include "foundation/editor/workbook_reader.hpp"
#include "foundation/editor/workbook_writer.hpp"

namespace zv {
namespace {

/// The arguments of whichever command is given.
struct TableOptions {
  std::string file;
  std::string key;
  std::string server = "http://127.0.0.1:7480";

  std::string Url(const char* path) const {
    return server.substr(0, server.find_last_not_of('/') + 1) + path;
  }
};

/// An App that keeps its log to itself, since the log repeats every link and every posted text.
class QuietApp {
 public:
  QuietApp()
      : app_(
            {.contentDir = PackagedContentDir(), .logSink = [this](LogLevel level, std::string_view message) {
               if (level == LogLevel::error) lastError_ = message;
             }}) {}

  /// Starts an exchange and waits for its text.
  std::string Await(const std::function<void(EditorNetworkMain::Response)>& send) {
    // The callback writes to this local by reference, so the loop may not end normally before the
    // callback has run. Replies arrive only through PollReplies, which is why the wait has to keep
    // calling it.
    std::optional<std::pair<bool, std::string>> answer;
    send([&](bool success, const std::string& text) { answer.emplace(success, text); });
    while (!answer) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      app_.PollReplies();
    }
    // A failed request reports the last logged error instead of the text that came with the
    // failure.
    if (!answer->first) throw std::runtime_error("the request failed: " + lastError_);
    return answer->second;
  }

 private:
  // Must stay declared above app_: the log sink writes here while app_ is being built, and members
  // are destroyed in reverse order.
  std::string lastError_;
  App app_;
};

void ExportItems(const TableOptions& options) {
  const QuietApp host;
  // Checked before writing, so an empty catalogue doesn't replace an existing file.
  if (TotalItemsStorage::Items().empty()) throw std::runtime_error("the cooked content holds no catalogue");
  if (!WriteFile(options.file, TotalItemsStorage::Storage().Export().ToXml())) {
    throw std::runtime_error("can't write " + options.file);
  }
}

void ReadTable(const TableOptions& options) {
  const QuietApp host;
  XMLReader::Initialize(options.file);
  fmt::print("{}\n", WriteJson(XMLReader::storageDictionary()));
}

void GetTable(const TableOptions& options) {
  // The key "prices" adds "/prices" to the path; an empty key adds nothing, not even the slash.
  const std::string url =
      options.Url(EditorNetworkMain::kGeterPath) + (options.key.empty() ? "" : "/" + options.key);
  fmt::print("{}", QuietApp().Await(
                       [&](auto response) { EditorNetworkMain::SendRequest(options.key, response, url); }));
}

void PostTable(const TableOptions& options) {
  // Read before the App starts, so an unreadable file fails early. An empty file still counts as a
  // text.
  const auto text = ReadTextFile(options.file);
  if (!text) throw std::runtime_error("can't read " + options.file);
  QuietApp().Await([&](auto response) {
    EditorNetworkMain::SendRequest(options.key, *text, response, options.Url(EditorNetworkMain::kSaverPath));
  });
}

}  // namespace

void AddTableCommands(CLI::App& commands) {
  // The callbacks hold copies of this pointer, so the options outlive this function and are still
  // there when parsing runs a command.
  const auto options = std::make_shared<TableOptions>();
  const auto add = [&](const char* name, const char* description, void (*run)(const TableOptions&)) {
    return commands.add_subcommand(name, description)->callback([=] { run(*options); });
  };

  add("export-items", "Write the item catalogue as a workbook", ExportItems)
      ->add_option("file", options->file, "The XML file to write")
      ->required();
  add("read-table", "Print a workbook as JSON: worksheet, column, row id, texts", ReadTable)
      ->add_option("file", options->file, "The XML file")
      ->required();

  CLI::App* get = add("get-table", "Print a table text that the server holds", GetTable);
  get->add_option("key", options->key, "Its name; the one posted last when left out");
  CLI::App* post = add("post-table", "Send a table text to the server", PostTable);
  post->add_option("key", options->key, "Its name")->required();
  post->add_option("file", options->file, "The file that holds it")->required();
  for (CLI::App* command : {get, post}) {
    command->add_option("--server", options->server, "The server's address")->capture_default_str();
  }
}

}  // namespace zv
