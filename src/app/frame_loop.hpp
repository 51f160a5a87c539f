#pragma once

#include "app/options.hpp"

namespace zv {

/// When the frame after one that was due at `due` should begin, given that it is `now`. A late frame
/// is made up for by the next, but a stall is not. Times are in seconds.
double NextFrameDue(double due, double now, int targetFrameRate);

/// Has the allocator give large blocks, such as decoded pictures, back to the system as soon as they are
/// freed. Otherwise it keeps them in one pool per thread that ever freed one, and the largest screen's
/// pictures stay resident for the rest of the run.
void ReturnLargeBlocksToSystem();

/// Plays the game in real time until it is told to quit. Throws when it can't start.
void RunGame(const Options& options);

}  // namespace zv
