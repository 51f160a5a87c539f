#pragma once

namespace CLI {
class App;
}

namespace zv {

/// Adds export-items, read-table, get-table and post-table. Each runs as it is parsed, and throws when it
/// fails.
void AddTableCommands(CLI::App& commands);

}  // namespace zv
