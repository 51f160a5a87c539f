#include "app/frame_loop.hpp"

#include <fmt/chrono.h>
#include <malloc.h>

#include <random>
#include <thread>

#include "app/log_file.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/core/app.hpp"
#include "engine/core/files.hpp"
#include "engine/storage/stored_settings.hpp"
#include "engine/window/desktop_microphone.hpp"
#include "engine/window/input_events.hpp"
#include "engine/window/window.hpp"

namespace zv {
namespace {

constexpr const char* kTitle = "ZU VREL";
constexpr const char* kLogName = "zuvrel.log";
/// Blocks from this size on are mapped and unmapped on their own.
constexpr int kLargeBlock = 1 << 20;

LogSink MakeLogSink(const std::filesystem::path& path) {
  return [file = std::make_shared<LogFile>(path)](LogLevel level, std::string_view message) {
    constexpr std::array kLabels{"", "warning: ", "error: ", "exception: "};
    const std::string line = fmt::format("{}{}", kLabels.at(static_cast<std::size_t>(level)), message);
    std::fputs((line + "\n").c_str(), stderr);
    file->WriteLine(fmt::format("{:%F %T} {}", fmt::localtime(std::time(nullptr)), line));
  };
}

AppConfig MakeConfig(const Options& options) {
  std::error_code error;
  std::filesystem::create_directories(options.dataDir, error);
  if (error) {
    throw std::runtime_error(
        fmt::format("the data folder {} can't be made: {}", options.dataDir.string(), error.message()));
  }
  std::random_device entropy;
  return {.dataDir = std::filesystem::absolute(options.dataDir),
          .contentDir = PackagedContentDir(),
          .seed = std::uint64_t{entropy()} << 32 | entropy(),
          .processorCount = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1),
          .screenSize = options.size,
          .logSink = MakeLogSink(options.dataDir / kLogName)};
}

/// Until the next frame, which is `due` unless the last one hurried it. A hurried frame waits only for work
/// that is under way, such as a reply, so that a step which waits for a server spins no core.
void AwaitFrame(const App& game, bool hurried, double& due) {
  const Clock& clock = game.DeviceClock();
  if (!hurried) return std::this_thread::sleep_for(std::chrono::duration<double>(due - clock.Seconds()));
  game.AwaitBackgroundWork(due - clock.Seconds());
  due = std::min(due, clock.Seconds());
}

/// `poll` fetches the system's events, and says whether the game should go on in this frame.
void RunFrames(App& game, std::optional<double> quitAfter, const std::function<bool()>& poll) {
  const Clock& clock = game.DeviceClock();
  const double start = clock.Seconds();
  double previous = start;
  double due = start;
  bool hurried = game.NextFrameHurried();
  while (!game.QuitRequested() && !(quitAfter && previous - start >= *quitAfter)) {
    due = NextFrameDue(due, clock.Seconds(), game.targetFrameRate);
    AwaitFrame(game, hurried, due);
    const bool running = poll();
    const double now = clock.Seconds();
    if (running) game.Step(static_cast<float>(now - previous));
    // Only a frame that ran can hurry the next; a game that waits for its window's focus waits at the rate.
    hurried = running && game.NextFrameHurried();
    previous = now;
  }
}

}  // namespace

double NextFrameDue(double due, double now, int targetFrameRate) {
  if (targetFrameRate <= 0) return now;
  const double frame = 1.0 / targetFrameRate;
  return now > due + 2 * frame ? now : due + frame;
}

void ReturnLargeBlocksToSystem() {
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}

void RunGame(const Options& options) {
  ReturnLargeBlocksToSystem();
  // Both outlive the App, whose last frame and GPU objects need them.
  SystemEvents events;
  const auto window = options.headless ? nullptr : std::make_shared<Window>(kTitle, options.size);

  App game(MakeConfig(options));
  StoredSettings::Open();
  InstallServices();
  if (window) {
    game.Provide<GlContext>(window);
    game.Provide(AudioOutput::OpenDevice());
    game.Provide<Microphone>(std::make_shared<DesktopMicrophone>());
    ProvideDesktopHost();
    game.On(Phase::draw, [&] { window->Present(); });
  }
  StartGame(options.game);
  RunFrames(game, options.quitAfter, [&] {
    window ? window->PollEvents() : events.PollQuit();
    return !window || window->HasFocus() || game.runInBackground;
  });
}

}  // namespace zv
