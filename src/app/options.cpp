/*
 * Turns the command line into Options, or throws an OptionError with a message for the player.
 * ParseOptions hands the text of an option that takes a value to a small reader, which converts it
 * or throws. A request for help or the version comes back as an answer alone, with everything else
 * at its defaults. The default data folder is settled last, because it is needed only when none
 * was named.
 */
#include "app/options.hpp"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>

#include "engine/core/app.hpp"

namespace zv {
namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;

/// The whole text as a number.
template <class T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Characters left over make it no number, so "12px" fails, as do "" and " 12".
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::filesystem::path DefaultDataDir() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::filesystem::path(value ? value : "");
  };
  // A relative path counts as unset, and so does an empty one.
  if (const auto data = variable("XDG_DATA_HOME"); data.is_absolute()) return data / "zuvrel";
  if (const auto home = variable("HOME"); home.is_absolute()) return home / ".local/share/zuvrel";
  throw OptionError("there is no home folder to keep the game's data in: name one with --data-dir");
}

std::string ParseServerUrl(std::string url) {
  while (url.ends_with('/')) url.pop_back();
  for (const std::string_view scheme : {"http://", "https://"}) {
    const bool hasHost = url.starts_with(scheme) && url.find_first_of(":/", scheme.size()) != scheme.size();
    if (hasHost && url.find_first_of(" \t\r\n?#") == std::string::npos) return url;
  }
  throw OptionError("--server takes an address such as http://127.0.0.1:7480");
}

double ParseSeconds(std::string_view text) {
  const auto seconds = Number<double>(text);
  // from_chars also reads "inf" and "nan", and neither is less than 0, so the sign check alone
  // would let both through.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
    throw OptionError("--quit-after takes a number of seconds, 0 or more");
  }
  return *seconds;
}

}  // namespace

glm::ivec2 ParseSize(std::string_view text) {
  const std::size_t cross = text.find('x');
  // A part that is no number becomes 0, which is below the smallest side, so one check refuses it
  // all: "1280" gets height 0, and "1280x720x2" fails on "720x2".
  const int width = Number<int>(text.substr(0, cross)).value_or(0);
  const int height = cross == text.npos ? 0 : Number<int>(text.substr(cross + 1)).value_or(0);
  if (std::min(width, height) < kSmallestSide || std::max(width, height) > kLargestSide) {
    throw OptionError(fmt::format("--size takes a width and a height from {} to {}, such as 1280x720",
                                  kSmallestSide, kLargestSide));
  }
  return {width, height};
}

Options ParseOptions(std::span<const char* const> arguments) {
  Options options;
  CLI::App parser("ZU VREL: chain jumps across obstacle maps, against the clock.", "zuvrel");
  const auto add = [&](const char* name, const char* value, const char* help, auto read) {
    parser.add_option_function<std::string>(name, read, help)->type_name(value);
  };
  add("--data-dir", "DIR", "Where progress and the log are kept (default: the XDG data folder)",
      [&](const std::string& text) {
        // An empty dataDir stands for none named, so an empty text would quietly select the
        // default folder.
        if (text.empty()) throw OptionError("--data-dir takes a folder");
        options.dataDir = text;
      });
  add("--server", "URL", "Play on this server instead of the built-in one",
      [&](const std::string& text) { options.game.serverUrl = ParseServerUrl(text); });
  add("--size", "WxH", "The window's size (default: 1280x720)",
      [&](const std::string& text) { options.size = ParseSize(text); });
  parser.add_flag("--headless", options.headless, "Run in real time with no window and no sound");
  add("--quit-after", "SECONDS", "Quit by itself after this long",
      [&](const std::string& text) { options.quitAfter = ParseSeconds(text); });
  parser.set_version_flag("--version", "zuvrel " + AppConfig().version);

  try {
    // An OptionError from a reader is no CLI::ParseError and passes the handlers below unchanged.
    // The version and help requests are kinds of ParseError, so they must be caught before it.
    parser.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::CallForVersion& version) {
    return {.answer = std::string(version.what()) + "\n"};
  } catch (const CLI::CallForHelp&) {
    return {.answer = parser.help()};
  } catch (const CLI::ParseError& error) {
    throw OptionError(error.what());
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  return options;
}

}  // namespace zv
