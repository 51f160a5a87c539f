/*
 * Obtains a bundle in steps spread over frames, with file access and parsing on another thread.
 * Run tries the cached file first, then downloads, then parses and caches the reply. Each
 * background step reports through a Reading, from which Run fills bundle_ and error_, and these
 * two decide what Done returns.
 */
#include "engine/resources/bundle_download.hpp"

#include <fmt/core.h>

#include <cctype>

#include "engine/core/app.hpp"
#include "engine/core/files.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

/// What reading a bundle on another thread came to.
struct Reading {
  // Set once the work is over; the other two fields may be read only after that.
  bool done = false;
  std::shared_ptr<Bundle> bundle;
  std::string error;
};

/// Named by the address's path alone, since every region, and the game's own server on whatever port,
/// serves the same bundles. Only letters and digits are kept, so the name leads nowhere else.
fs::path CacheFolder(std::string_view url) {
  const std::size_t host = url.find("//");
  // Skips the two slashes before the host, so that the next one starts the path. The path
  // "/maps/a-1" becomes "maps%2fa%2d1.versions". An address without any slash is used whole.
  const std::size_t path = url.find('/', host == std::string_view::npos ? 0 : host + 2);
  std::string name;
  for (const unsigned char c : url.substr(path == std::string_view::npos ? 0 : path + 1)) {
    name += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02x}", c);
  }
  return app().Config().dataDir / "bundles" / (name + ".versions");
}

// Null when there is no file. A damaged one throws, which ReadInBackground turns into an error.
std::shared_ptr<Bundle> ReadCached(const fs::path& file) {
  const auto bytes = ReadFile(file);
  return bytes ? std::make_shared<Bundle>(*bytes) : nullptr;
}

std::shared_ptr<Bundle> ReadAndCache(const std::string& body, const fs::path& file) {
  // Parsed before the cache is touched, so a reply that is no valid bundle leaves the older
  // version in place.
  auto bundle =
      std::make_shared<Bundle>(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
  std::error_code ignored;
  fs::remove_all(file.parent_path(), ignored);
  if (!WriteFile(file, body)) Log::Warning("A bundle could not be cached as " + file.string());
  return bundle;
}

std::shared_ptr<Reading> ReadInBackground(std::function<std::shared_ptr<Bundle>()> read) {
  auto reading = std::make_shared<Reading>();
  // Both lambdas share the Reading, so it stays valid even if the download is dropped while the
  // work runs.
  const auto work = [reading, read = std::move(read)] {
    try {
      reading->bundle = read();
    } catch (const std::exception& error) {
      reading->error = error.what();
    }
  };
  app().RunInBackground(work, [reading] { reading->done = true; });
  return reading;
}

}  // namespace

BundleDownload::BundleDownload(std::string url, int version) {
  StartRoutine(this, Run(std::move(url), version));
}

float BundleDownload::Progress() const {
  if (bundle_) return 1;
  return transfer_ ? transfer_->Progress() : 0;
}

Routine BundleDownload::Run(std::string url, int version) {
  const fs::path file = CacheFolder(url) / fmt::format("{}.zip", version);
  auto reading = ReadInBackground(std::bind(ReadCached, file));
  while (!reading->done) co_await NextFrame();
  // The error of a failed cache read is left out on purpose: setting error_ here would make Done
  // true before the download began.
  bundle_ = reading->bundle;
  if (bundle_) co_return;

  transfer_.emplace(WebRequest{.url = url, .maxReplyBytes = Bundle::kMaxBytes});
  while (!transfer_->Done()) co_await NextFrame();
  error_ = transfer_->Reply().error;
  if (!transfer_->Reply().Ok()) co_return;

  reading = ReadInBackground(std::bind(ReadAndCache, std::move(transfer_->Reply().body), file));
  while (!reading->done) co_await NextFrame();
  bundle_ = reading->bundle;
  error_ = reading->error;
}

}  // namespace zv
