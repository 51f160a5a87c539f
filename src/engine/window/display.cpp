/*
 * Holds the wanted window mode in the App's state as two values, so that leaving full screen keeps
 * the mode to return to.
 */
#include "engine/window/display.hpp"

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"

namespace zv {
namespace {

struct DisplayState {
  bool fullScreen = false;
  FullScreenMode fullMode = FullScreenMode::FullScreenWindow;
};

}  // namespace

bool Display::FullScreen() {
  return state<DisplayState>().fullScreen;
}

void Display::SetFullScreen(bool fullScreen) {
  state<DisplayState>().fullScreen = fullScreen;
}

FullScreenMode Display::Mode() {
  return FullScreen() ? state<DisplayState>().fullMode : FullScreenMode::Windowed;
}

void Display::SetMode(FullScreenMode mode) {
  // MaximizedWindow counts as full here. Numbers 0 to 2 pass; 3, -1 or 7 turn it off and leave
  // fullMode alone.
  SetFullScreen(mode >= FullScreenMode::ExclusiveFullScreen && mode < FullScreenMode::Windowed);
  if (FullScreen()) state<DisplayState>().fullMode = mode;
}

ZV_ENUM(FullScreenMode, ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed);

}  // namespace zv
