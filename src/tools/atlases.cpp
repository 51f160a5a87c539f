/*
 * Cooks pictures into atlases, single textures and a sheet of flags, and skips whatever the output
 * can reuse. An atlas goes through CookAtlas: its sources are fingerprinted, drawn and read by
 * several threads, packed into one sheet, then written beside a document that tells where each
 * sprite lies. Textures take a shorter path, one file in and one out. Bad pictures are added to
 * the problems rather than thrown, and nothing is remembered for them.
 */
#include "tools/atlases.hpp"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "engine/core/files.hpp"
#include "tools/picture.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

/// Change this with the way atlases are made, so that cached ones are made again.
constexpr std::string_view kRecipe = "atlas 1";
constexpr int kMargin = 4;
constexpr int kMaxSide = 4096;
constexpr int kFlagWidth = 96;
constexpr int kFlagHeight = 72;
constexpr int kWorkers = 4;

/// One picture on its way into an atlas.
struct Entry {
  fs::path source;
  fs::path raster = {};  ///< The source itself, or where its drawing is cached.
  // Empty until ReadPictures has filled it, and still empty afterwards if drawing or reading
  // failed. Packing needs it set.
  std::optional<Picture> picture = {};
  int x = 0;
  int y = 0;
};

bool IsPicture(const fs::path& file) {
  return file.extension() == ".svg" || file.extension() == ".png";
}

bool DrawSvg(const fs::path& svg, const fs::path& png) {
  // Drawn under another name and renamed only on success, because ReadPictures takes a raster that
  // exists for a finished one.
  const std::string unfinished = png.string() + ".part";
  const std::string input = fs::absolute(svg);
  const char* arguments[] = {"rsvg-convert", "--output", unfinished.c_str(), input.c_str(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ))
    return false;
  int status = 0;
  // A status of 0 means a normal exit with code 0; a converter killed by a signal fails here too.
  if (waitpid(child, &status, 0) != child || status != 0) return false;
  std::error_code error;
  fs::rename(unfinished, png, error);
  return !error;
}

void ReadPictures(std::vector<Entry>& entries, bool asFlags) {
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    // The shared counter gives each index to one worker only, so entries need no lock.
    for (std::size_t i = next++; i < entries.size(); i = next++) {
      Entry& entry = entries[i];
      if (!fs::exists(entry.raster) && !DrawSvg(entry.source, entry.raster)) continue;
      entry.picture = Picture::Read(entry.raster);
      if (!entry.picture) continue;
      if (asFlags) entry.picture = entry.picture->Resized(kFlagWidth, kFlagHeight);
      entry.picture->Bleed();
    }
  };
  // Declared after the counter and the lambda, so the threads are joined before what they use is
  // gone.
  std::vector<std::jthread> workers;
  for (int i = 0; i < kWorkers; ++i) workers.emplace_back(work);
}

/// Cells begin on multiples of the margin, which keeps neighbours apart in the smaller mipmaps.
int CellSide(int side) {
  // The side plus a margin at both ends, rounded up to a multiple of the margin: 10 needs 18 and
  // gets 20, while 96 gets exactly 104.
  return (side + 3 * kMargin - 1) / kMargin * kMargin;
}

/// Places the entries, tallest first, in rows of at most `width`. Returns the height needed.
int PlaceInRows(std::vector<Entry>& entries, int width) {
  int x = 0, top = 0, bottom = 0;
  for (Entry& entry : entries) {
    // At width 64, three pictures of 20 by 20 have cells of 28: two fill a row up to 56, the third
    // starts a new one at 28, and the height returned is 56. A cell wider than the row is placed
    // all the same, so Pack checks for that.
    if (x + CellSide(entry.picture->width) > width) {
      x = 0;
      top = bottom;
    }
    entry.x = x + kMargin;
    entry.y = top + kMargin;
    x += CellSide(entry.picture->width);
    bottom = std::max(bottom, top + CellSide(entry.picture->height));
  }
  return bottom;
}

std::optional<Picture> Pack(std::vector<Entry>& entries) {
  // Equal heights keep the order they came in, so the same sources give the same sheet.
  std::ranges::stable_sort(entries, std::greater(), [](const Entry& entry) { return entry.picture->height; });
  int widest = 0;
  for (const Entry& entry : entries) widest = std::max(widest, CellSide(entry.picture->width));
  for (int width = 64; width <= kMaxSide; width *= 2) {
    const int height = PlaceInRows(entries, width);
    // The height may not pass the width, which also holds it to kMaxSide.
    if (widest > width || height > width) continue;
    Picture sheet = Picture::Blank(width, height);
    for (const Entry& entry : entries) sheet.Paste(*entry.picture, entry.x, entry.y, kMargin);
    return sheet;
  }
  return std::nullopt;
}

Value DescribeSprites(const std::vector<Entry>& entries) {
  Value sprites = Value::Map();
  for (const Entry& entry : entries) {
    // The rectangle covers the picture alone, without its margin.
    sprites.Set(entry.source.stem().string(),
                Value::List{entry.x, entry.y, entry.picture->width, entry.picture->height});
  }
  return Value::Map{{"sprites", sprites}};
}

void CookAtlas(const std::string& name, const std::set<fs::path>& sources, bool asFlags, Output& output,
               SpriteNames& sprites, Problems& problems) {
  std::vector<Entry> entries;
  std::string inputs(kRecipe);
  for (const fs::path& source : sources) {
    const std::string sprite = name + "/" + source.stem().string();
    // Two sources that differ only in extension, such as star.svg and star.png, clash here. The
    // loop goes on, so that further clashes are reported as well.
    if (!sprites.insert(sprite).second) problems.Add(source.string() + ": a second sprite of this name");
    // Flags come from a system package, and are too many to read on every build.
    const std::string content =
        asFlags ? std::to_string(fs::file_size(source)) : ReadTextFile(source).value_or("");
    // Name and content both count, so an edited drawing gets a new cache file instead of its old
    // raster.
    const std::string fingerprint = Fingerprint(sprite + content);
    inputs += fingerprint;
    entries.push_back(
        {source, source.extension() == ".svg" ? output.CacheFile(fingerprint + ".png") : source});
  }
  const std::string path = "atlases/" + name;
  const std::vector<std::string> files{path + ".png", path + ".cbor"};
  // Asked before any picture is drawn, so an unchanged atlas costs only the fingerprints.
  if (output.Reuse(files, inputs)) return;

  ReadPictures(entries, asFlags);
  const auto unreadable = [&](const Entry& entry) {
    if (!entry.picture) problems.Add(entry.source.string() + ": the picture can't be drawn");
    return !entry.picture;
  };
  // Counting visits every entry, so one build reports all the bad pictures; a search would stop at
  // the first. Pack must not run with an empty one.
  if (std::ranges::count_if(entries, unreadable) > 0) return;
  const auto sheet = Pack(entries);
  if (!sheet)
    return problems.Add(fmt::format("the atlas '{0}' does not fit in {1}x{1} pixels", name, kMaxSide));
  output.Write(files.front(), sheet->ToPng());
  output.WriteDocument(path, DescribeSprites(entries));
  output.Remember(files, inputs);
}

}  // namespace

void CookAtlases(const fs::path& art, Output& output, SpriteNames& sprites, Problems& problems) {
  if (!fs::exists(art)) return;
  std::map<std::string, std::set<fs::path>> atlases;
  for (const fs::path& file : fs::recursive_directory_iterator(art)) {
    // The folder relative to `art` names the atlas: ui/icons/star.png goes into "ui/icons". The
    // set sorts the sources, as the order in which a directory is listed would otherwise change
    // the inputs.
    if (IsPicture(file)) atlases[file.lexically_relative(art).parent_path()].insert(file);
  }
  for (const auto& [name, sources] : atlases) {
    if (name.empty()) {
      problems.Add(sources.begin()->string() + ": a picture belongs in the folder of its atlas");
    } else {
      CookAtlas(name, sources, false, output, sprites, problems);
    }
  }
}

void CookTextures(const fs::path& source, Output& output, Problems& problems) {
  if (!fs::exists(source / "textures")) return;
  for (const fs::path& file : fs::recursive_directory_iterator(source / "textures")) {
    if (!IsPicture(file)) continue;
    const std::string cooked = file.lexically_relative(source).replace_extension(".png");
    const std::string inputs = ReadTextFile(file).value_or("");
    if (output.Reuse({cooked}, inputs)) continue;
    // All drawings share this one cache file, which works only because each is read before the
    // next is drawn.
    const fs::path raster = file.extension() == ".svg" ? output.CacheFile("texture.png") : file;
    auto picture = raster == file || DrawSvg(file, raster) ? Picture::Read(raster) : std::nullopt;
    if (!picture) {
      problems.Add(file.string() + ": the picture can't be drawn");
      continue;
    }
    picture->Bleed();
    output.Write(cooked, picture->ToPng());
    output.Remember({cooked}, inputs);
  }
}

void CookFlags(const fs::path& folder, Output& output, SpriteNames& sprites, Problems& problems) {
  if (!fs::exists(folder)) return problems.Add(folder.string() + " is missing; see packages.txt");
  std::set<fs::path> sources;
  for (const fs::path& file : fs::directory_iterator(folder)) {
    // Takes names of two characters, so fr.png goes in and fr-old.png stays out.
    if (file.extension() == ".png" && file.stem().string().size() == 2) sources.insert(file);
  }
  CookAtlas("CountryFlags", sources, true, output, sprites, problems);
}

}  // namespace zv
