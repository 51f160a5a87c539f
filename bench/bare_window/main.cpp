// A window that draws nothing but its clear colour, as fast as it can: what the machine and its
// rasteriser give any game, for scale beside the figures of the real one.
#include <fmt/core.h>
#include <sys/resource.h>

#include "engine/core/app.hpp"
#include "engine/core/files.hpp"
#include "engine/window/window.hpp"

int main(int argc, char** argv) {
  constexpr double kSeconds = 3;
  using namespace zv;
  try {
    const glm::ivec2 size{1280, 720};
    const auto window = std::make_shared<Window>("bare window", size);
    App app({.dataDir = argc > 1 ? argv[1] : "/tmp", .contentDir = PackagedContentDir(), .screenSize = size});
    app.MakeCurrent();
    app.Provide<GlContext>(window);
    app.On(Phase::draw, [&] { window->Present(); });

    const SystemClock clock;
    window->PollEvents();
    app.Step(0);
    // The caller times the process from its start to this line.
    fmt::print("first frame\n");
    std::fflush(stdout);

    int frames = 0;
    const double start = clock.Seconds();
    double previous = start;
    for (; previous - start < kSeconds; ++frames) {
      window->PollEvents();
      const double now = clock.Seconds();
      app.Step(static_cast<float>(now - previous));
      previous = now;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    fmt::print("frames_per_second {:.0f}\npeak_MB {:.0f}\n", frames / (previous - start),
               static_cast<double>(usage.ru_maxrss) / 1024);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "bare window: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
