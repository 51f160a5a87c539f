#pragma once

#include <string>

// The one place that wires the layers together. Both functions act on the current App.
namespace zv {

/// How this game reaches the outside.
struct GameOptions {
  /// The only region, and the host of bundles, log uploads and rooms. Empty: a server inside this process.
  std::string serverUrl;
};

/// Hands the App its desktop services and fills in the interfaces that lower layers declare.
/// Starts nothing, so a test may replace any of them afterwards.
void InstallServices();

/// Starts what runs by itself and loads the first scene.
void StartGame(const GameOptions& options);

}  // namespace zv
