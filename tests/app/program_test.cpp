/*
 * Starts the built game as a child process and checks its exit code, output and log, then tests
 * frame pacing and the log's size cap by direct calls. RunProgram points the data home at a
 * temporary folder, which also receives the captured output.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "app/frame_loop.hpp"
#include "app/log_file.hpp"
#include "engine/core/files.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using testing::HasSubstr;

struct Outcome {
  int exitCode;
  std::string output;
};

/// Runs the real game, which lies beside this program, with no display.
Outcome RunProgram(const TempDir& folder, std::string_view arguments) {
  const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zuvrel";
  const std::string command = fmt::format(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME='{0}' '{1}' {2} >'{0}/out' 2>&1",
      folder.Path().string(), program.string(), arguments);
  const int status = std::system(command.c_str());
  // Standard output and errors share one file. An exit code of -1 stands for a shell that didn't
  // end normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile(folder.Path() / "out").value_or("")};
}

TEST(Program, SaysInOneLineWhyItDoesNotStart) {
  const std::vector<std::tuple<const char*, int, const char*>> cases{
      {"--version", 0, "zuvrel 1."},
      {"--fast", 2, "--fast"},
      {"--size 1280", 2, "--size"},
      {"--size 1280x0", 2, "--size"},
      {"--quit-after nan", 2, "--quit-after"},
      {"--server ftp://host", 2, "--server"},
      {"--server http://", 2, "--server"},
      {"--data-dir", 2, "--data-dir"},
      {"--headless --data-dir /dev/null/x", 1, "/dev/null/x"},
      {"", 1, "no display"},
  };
  const TempDir folder;
  for (const auto& [arguments, exitCode, words] : cases) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = RunProgram(folder, arguments);
    EXPECT_EQ(outcome.exitCode, exitCode);
    EXPECT_THAT(outcome.output, HasSubstr(words));
    // Exactly one newline: a usage text or a second message would fail the case.
    EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1);
  }
}

TEST(Program, RunsHeadlessAndLogsToItsDataFolder) {
  const TempDir folder;
  const Outcome outcome = RunProgram(folder, "--headless --quit-after 0.1");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("Scene loaded: Chat"));
  EXPECT_THAT(ReadTextFile(folder.Path() / "zuvrel/zuvrel.log").value_or(""),
              HasSubstr("Scene loaded: Chat"));
}

TEST(Program, MakesUpForALateFrameButNotForAStall) {
  // At 50 frames a second a frame lasts 0.02 s. A frame 0.01 s late keeps its due time of 1.02, so
  // the next ones catch up, while a stall until 3 starts afresh from 3. A rate of -1 sets no pace
  // and gives back the current time.
  EXPECT_DOUBLE_EQ(NextFrameDue(1, 1.001, 50), 1.02);
  EXPECT_DOUBLE_EQ(NextFrameDue(1, 1.03, 50), 1.02);
  EXPECT_DOUBLE_EQ(NextFrameDue(1, 3, 50), 3);
  EXPECT_DOUBLE_EQ(NextFrameDue(1, 1.001, -1), 1.001);
}

TEST(Program, KeepsItsLogUnderTheCapAcrossRuns) {
  const TempDir folder;
  const auto path = folder.Path() / "log";
  // Each pass opens the log anew, as a new run would. "one" and "two" take 8 bytes with their
  // newlines, and "three" would make 14, over the cap of 10. The last line is cut to 9 characters
  // so that its newline still fits.
  for (const char* line : {"one", "two", "three", "a line longer than the cap"})
    LogFile(path, 10).WriteLine(line);
  EXPECT_EQ(ReadTextFile(path), "a line lo\n");
  EXPECT_EQ(ReadTextFile(folder.Path() / "log.old"), "three\n");
}

}  // namespace
}  // namespace zv
