#pragma once

#include "app/options.hpp"

namespace zv {

/// When the frame after one that was due at `due` should begin, given that it is `now`. A late frame
/// is made up for by the next, but a stall is not. Times are in seconds.
double NextFrameDue(double due, double now, int targetFrameRate);

/// Plays the game in real time until it is told to quit. Throws when it can't start.
void RunGame(const Options& options);

}  // namespace zv
