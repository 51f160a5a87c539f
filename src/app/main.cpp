#include <fmt/core.h>

#include <csignal>

#include "app/frame_loop.hpp"

int main(int argc, char** argv) {
  // A peer that hangs up is an error of that one write, not the end of the game.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    const zv::Options options = zv::ParseOptions({argv, argv + argc});
    if (options.answer.empty()) zv::RunGame(options);
    fmt::print("{}", options.answer);
    return EXIT_SUCCESS;
  } catch (const zv::OptionError& error) {
    fmt::print(stderr, "zuvrel: {}\n", error.what());
    return zv::kBadOptionExitCode;
  } catch (const std::exception& error) {
    fmt::print(stderr, "zuvrel: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
