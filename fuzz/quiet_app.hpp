#pragma once

#include <filesystem>
#include <string>

#include "engine/core/app.hpp"

namespace zv {

/// One App for all of a fuzzer's inputs, current on its thread, whose log goes nowhere.
inline App& QuietApp(const std::string& name) {
  static App app(AppConfig{.dataDir = std::filesystem::temp_directory_path() / ("zuvrel-fuzz-" + name),
                           .logSink = [](LogLevel, std::string_view) {}});
  app.MakeCurrent();
  return app;
}

}  // namespace zv
