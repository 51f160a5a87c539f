/*
 * Sets up a command line with subcommands and turns the outcome into an exit code. Parsing writes
 * straight into the option objects in `main`, so these have to live until the chosen command has
 * run. Cooking and shots start after parsing, while thumbnails are drawn by a callback during it.
 * Exceptions from either phase are caught in `main`.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/options.hpp"
#include "tools/cook.hpp"
#include "tools/shot.hpp"
#include "tools/table_commands.hpp"
#include "tools/thumbnails.hpp"

namespace {

// Problems are printed together once cooking is over, and a single one is enough for a failing
// exit code.
int RunCook(const zv::CookOptions& options) {
  const zv::Problems problems = zv::Cook(options);
  for (const std::string& problem : problems.All()) fmt::print(stderr, "{}\n", problem);
  return problems.Empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

CLI::App* AddShotCommand(CLI::App& commands, zv::ShotOptions& options, std::filesystem::path& output) {
  CLI::App* shot = commands.add_subcommand("shot", "Draw a scene, template or map to a PNG file");
  const auto readSize = [&](const std::string& text) { options.size = zv::ParseSize(text); };
  // Takes one argument and splits it at the commas: "a,b out.png" gives the subjects "a" and "b"
  // and leaves "out.png" for the next option. Without the limit, a vector option would go on to
  // take that too.
  shot->add_option("subjects", options.subjects, "Names, or YAML files of one object, with commas between")
      ->required()
      ->delimiter(',')
      ->allow_extra_args(false)
      ->expected(1, 1)
      ->take_all();
  shot->add_option("output", output, "The PNG file")->required();
  shot->add_option_function<std::string>("--size", readSize, "WxH");
  shot->add_option("--frames", options.frames, "How many frames to run first");
  shot->add_option("--from", options.from, "X,Y,Z of the camera")->delimiter(',')->expected(3);
  shot->add_option("--at", options.at, "X,Y,Z that it looks at")->delimiter(',')->expected(3);
  shot->add_option("--view", options.view, "An object to look from, in place of those two");
  shot->add_option("--fov", options.fieldOfView, "Its field of view")->check(CLI::Range(1, 179));
  shot->add_option("--quality", options.quality, "0 to 3; 3 smooths edges");
  shot->add_option("--source", options.source, "The content folder, for the templates that a file uses");
  return shot;
}

void AddThumbnailsCommand(CLI::App& commands) {
  commands.add_subcommand("thumbnails", "Draw the maps' pictures for the menu anew")
      ->add_option_function<std::string>("source", zv::DrawThumbnails, "The content folder")
      ->required()
      ->check(CLI::ExistingDirectory);
}

int RunShot(const zv::ShotOptions& options, const std::filesystem::path& output) {
  if (zv::WritePng(std::filesystem::absolute(output), zv::TakeShot(options), false)) return EXIT_SUCCESS;
  // Thrown rather than returned, so that `main` prints it like other failures.
  throw std::runtime_error("can't write " + output.string());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App commands("Cooks and checks the content of ZU VREL.", "zuvrel-content");
  commands.require_subcommand(1);

  // No option here touches `withSystemFiles`, so `cook` takes in the fonts and flags.
  zv::CookOptions cookOptions;
  CLI::App* cook = commands.add_subcommand("cook", "Cook the sources into a folder, and check them");
  cook->add_option("source", cookOptions.source, "The content folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  cook->add_option("output", cookOptions.output, "The folder to fill")->required();

  zv::ShotOptions shotOptions;
  std::filesystem::path shotFile;
  const CLI::App* shot = AddShotCommand(commands, shotOptions, shotFile);
  AddThumbnailsCommand(commands);
  zv::AddTableCommands(commands);

  try {
    commands.parse(argc, argv);
    if (*shot) return RunShot(shotOptions, shotFile);
    // Any other subcommand has nothing left to run here, so a finished parse is success.
    return *cook ? RunCook(cookOptions) : EXIT_SUCCESS;
  } catch (const CLI::Success& request) {
    return commands.exit(request);
  } catch (const CLI::ParseError& error) {
    fmt::print(stderr, "zuvrel-content: {}\n", error.what());
    return zv::kBadOptionExitCode;
  } catch (const std::exception& error) {
    fmt::print(stderr, "zuvrel-content: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
