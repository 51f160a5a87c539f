#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "tools/cook.hpp"

namespace {

constexpr int kBadOption = 2;

int RunCook(const zv::CookOptions& options) {
  const zv::Problems problems = zv::Cook(options);
  for (const std::string& problem : problems.All()) fmt::print(stderr, "{}\n", problem);
  return problems.Empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App commands("Cooks and checks the content of ZU VREL.", "zuvrel-content");
  commands.require_subcommand(1);

  zv::CookOptions cookOptions;
  CLI::App* cook = commands.add_subcommand("cook", "Cook the sources into a folder, and check them");
  cook->add_option("source", cookOptions.source, "The content folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  cook->add_option("output", cookOptions.output, "The folder to fill")->required();

  try {
    commands.parse(argc, argv);
    return RunCook(cookOptions);
  } catch (const CLI::Success& request) {
    return commands.exit(request);
  } catch (const CLI::ParseError& error) {
    fmt::print(stderr, "zuvrel-content: {}\n", error.what());
    return kBadOption;
  } catch (const std::exception& error) {
    fmt::print(stderr, "zuvrel-content: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
