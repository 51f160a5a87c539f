/*
 * Takes one picture of each map document under a content folder and saves it as a PNG in the atlas
 * folder below the same root. Scenes are drawn by their id, other maps by the path of their YAML
 * file, and the first failed write ends the run.
 */
#include "tools/thumbnails.hpp"

#include "tools/documents.hpp"
#include "tools/shot.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAtlasFolder = "art/MapsAtlas_1";
constexpr glm::ivec2 kSize{640, 360};
constexpr int kSmoothEdges = 3;

}  // namespace

void DrawThumbnails(const fs::path& source) {
  Problems problems;
  for (const auto& [path, document] : ReadDocuments(source, problems)) {
    if (!document.isMap) continue;
    // Only the last part of the path names the picture: "a/b" gives "b.png", so maps in different
    // folders need different last parts.
    const std::string id = fs::path(path).filename();
    // A downloaded map is not in the package, so objects are read from their sources.
    const std::string subject =
        document.kind == Document::Kind::scene ? id : (source / "maps" / (path + ".yaml")).string();
    const Bitmap picture = TakeShot({.subjects = {subject},
                                     .source = source,
                                     .size = kSize,
                                     .view = "Viewpoint",
                                     .quality = kSmoothEdges});
    const fs::path file = fs::absolute(source / kAtlasFolder / (id + ".png"));
    if (!WritePng(file, picture, false)) throw std::runtime_error("can't write " + file.string());
  }
}

}  // namespace zv
