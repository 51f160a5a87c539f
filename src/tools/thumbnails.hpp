#pragma once

#include <filesystem>

namespace zv {

/// Draws every map under the content folder from its object "Viewpoint", into the map atlas's sources.
/// Throws when a map can't be drawn or a picture can't be written.
void DrawThumbnails(const std::filesystem::path& source);

}  // namespace zv
