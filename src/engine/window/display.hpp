#pragma once

namespace zv {

/// How the game fills the screen.
enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

/// What the game asks of its window, which follows in the next frame. It works without one too.
class Display {
 public:
  static bool FullScreen();
  /// Returns to the last mode that filled the screen, or to a window.
  static void SetFullScreen(bool fullScreen);
  static FullScreenMode Mode();
  /// An unknown number is taken as `Windowed`.
  static void SetMode(FullScreenMode mode);
};

}  // namespace zv
