#pragma once

#include "tools/output.hpp"
#include "tools/problems.hpp"

namespace zv {

/// The names of cooked sprites: "UIElements/play".
using SpriteNames = std::set<std::string>;

/// Makes one atlas of the SVG and PNG files in each folder under `art`.
void CookAtlases(const std::filesystem::path& art, Output& output, SpriteNames& sprites, Problems& problems);
/// Makes a PNG file of each SVG and PNG file under the folder "textures" of `source`.
void CookTextures(const std::filesystem::path& source, Output& output, Problems& problems);
/// Makes the atlas "CountryFlags" of the pictures in `folder` that are named by a two-letter code.
void CookFlags(const std::filesystem::path& folder, Output& output, SpriteNames& sprites, Problems& problems);

}  // namespace zv
