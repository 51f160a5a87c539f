/*
 * Draws the current game offscreen and can write the picture to a PNG file.
 */
#include "support/screenshot.hpp"

#include <cstdlib>

#include "engine/render/screen.hpp"

namespace zv {

Bitmap Capture(TestGame& game, std::optional<glm::ivec2> size) {
  App& current = game.Enter();
  // Asking for the size the screen already has steps no frames, so such a capture leaves game time
  // alone.
  if (size && *size != current.screenSize) {
    current.screenSize = *size;
    game.Step(2);
  }
  return Screen::Capture();
}

void Screenshot(TestGame& game, const std::filesystem::path& path, std::optional<glm::ivec2> size) {
  const Bitmap picture = Capture(game, size);
  const char* folder = std::getenv("ZUVREL_SHOTS");
  // Tested only after the capture, so drawing and any resize happen whether or not the picture is
  // kept.
  if (path.is_relative() && !folder) return;
  const std::filesystem::path file = path.is_relative() ? folder / path : path;
  EXPECT_TRUE(WritePng(file, picture, false)) << "Can't write " << file;
}

}  // namespace zv
