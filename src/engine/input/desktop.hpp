#pragma once

#include <string>
#include <string_view>

namespace zv {

/// The desktop around the game's window; a service of the App. A game without a window has none.
class DesktopHost {
 public:
  virtual ~DesktopHost() = default;
  virtual std::string Clipboard() = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual bool OpenUrl(const std::string& url) = 0;
};

/// The clipboard and the browser. Without a host the clipboard is the game's own and nothing opens.
class Desktop {
 public:
  static std::string Clipboard();
  static void SetClipboard(std::string_view text);

  /// Opens a web, mail or store address. Any other kind could start a program, so it is logged and refused.
  static void OpenUrl(std::string_view url);
  static std::string LastOpenedUrl();
};

}  // namespace zv
