#pragma once

#include "engine/render/bitmap.hpp"
#include "support/test_game.hpp"

namespace zv {

/// What the game shows now, drawn offscreen. With another `size`, the screen is resized for good and two
/// frames are stepped first, so that layouts settle.
Bitmap Capture(TestGame& game, std::optional<glm::ivec2> size = {});

/// Saves that as a PNG file. An absolute path is written as it is. A relative one lies in the folder
/// that ZUVREL_SHOTS names; when that isn't set, the picture is drawn and not kept.
void Screenshot(TestGame& game, const std::filesystem::path& path, std::optional<glm::ivec2> size = {});

}  // namespace zv
