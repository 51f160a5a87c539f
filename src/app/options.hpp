#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "app/game.hpp"
#include "engine/core/math.hpp"

namespace zv {

inline constexpr int kBadOptionExitCode = 2;

/// Says in one line what is wrong with the command line.
struct OptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What the command line asks for.
struct Options {
  std::filesystem::path dataDir;
  GameOptions game;
  glm::ivec2 size{1280, 720};
  bool headless = false;
  std::optional<double> quitAfter;  ///< Seconds.
  std::string answer;               ///< The help or the version: print it and stop.
};

/// `arguments` begins with the program's name. Throws OptionError.
Options ParseOptions(std::span<const char* const> arguments);

/// Reads "1280x720". Throws OptionError.
glm::ivec2 ParseSize(std::string_view text);

}  // namespace zv
