#pragma once

#include "engine/render/bitmap.hpp"

namespace zv {

/// How thick the clouds are over a square that tiles; the same every time.
Bitmap MakeCloudMap();

}  // namespace zv
