#pragma once

#include <functional>

#include "engine/render/draw_list.hpp"

namespace zv {

/// From now on, `fill` makes a list whenever the screen is drawn, and that list goes over everything.
void AddDrawListOverlay(std::function<void(DrawList&)> fill);

}  // namespace zv
