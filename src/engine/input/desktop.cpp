/*
 * Hands clipboard and address requests to the DesktopHost service when there is one, and keeps the
 * last text and address in DesktopState.
 */
#include "engine/input/desktop.hpp"

#include <fmt/format.h>

#include <array>

#include "engine/core/app.hpp"
#include "engine/core/text.hpp"

namespace zv {
namespace {

struct DesktopState {
  std::string clipboard;
  std::string lastUrl;
};

bool MayOpen(std::string_view url) {
  constexpr std::array kSchemes{"http://", "https://", "mailto:", "market://"};
  const std::string lower = ToLower(url);
  return std::ranges::any_of(kSchemes, [&](const char* scheme) { return lower.starts_with(scheme); });
}

}  // namespace

std::string Desktop::Clipboard() {
  auto* host = FindService<DesktopHost>();
  return host ? host->Clipboard() : state<DesktopState>().clipboard;
}

void Desktop::SetClipboard(std::string_view text) {
  state<DesktopState>().clipboard = text;
  if (auto* host = FindService<DesktopHost>()) host->SetClipboard(std::string(text));
}

void Desktop::OpenUrl(std::string_view url) {
  if (!MayOpen(url)) return Log::Warning(fmt::format("Refused to open \"{}\"", url));
  // Recorded before the host is asked, so it is set even when nothing opens; a refused address
  // leaves the previous one.
  state<DesktopState>().lastUrl = url;
  Log::Info(fmt::format("Opening {}", url));
  auto* host = FindService<DesktopHost>();
  if (host && !host->OpenUrl(std::string(url))) Log::Warning(fmt::format("Nothing could open {}", url));
}

std::string Desktop::LastOpenedUrl() {
  return state<DesktopState>().lastUrl;
}

}  // namespace zv
