/*
 * Runs the cooking steps in an order that matters, with one problem list and one output shared
 * between them. Pictures come first because they fill the set of sprite names that the check
 * reads, and the check follows the writing because it also looks for files in the output.
 */
#include "tools/cook.hpp"

#include "engine/core/files.hpp"
#include "tools/bundles.hpp"
#include "tools/check.hpp"
#include "tools/sound/sounds.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFlagFolder = "/usr/share/iso-flags-png-320x240";
constexpr const char* kFonts[] = {
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/opentype/inter/Inter-Medium.otf",
    "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf",
    "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
    "/usr/share/fonts/opentype/inter/Inter-ExtraBold.otf",
    "/usr/share/fonts/opentype/inter/Inter-Black.otf",
    "/usr/share/fonts/opentype/inter/Inter-BlackItalic.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

void CopyFonts(Output& output, Problems& problems) {
  for (const fs::path font : kFonts) {
    if (const auto bytes = ReadFile(font)) {
      output.Write("fonts/" + font.filename().string(), *bytes);
    } else {
      // A missing font is reported, and the others are still copied.
      problems.Add(font.string() + " is missing; see packages.txt");
    }
  }
}

}  // namespace

Problems Cook(const CookOptions& options) {
  Problems problems;
  Output output(options.output);
  Documents documents = ReadDocuments(options.source, problems);

  SpriteNames sprites;
  CookAtlases(options.source / "art", output, sprites, problems);
  CookTextures(options.source, output, problems);
  CookSounds(documents, output, problems);
  if (options.withSystemFiles) {
    CookFlags(kFlagFolder, output, sprites, problems);
    CopyFonts(output, problems);
  }
  // Has to come before the loop, since it puts the bundle versions into a document that the loop
  // then writes.
  const auto bundled = CookBundles(documents, output, problems);
  for (const auto& [path, document] : documents) {
    // Null documents were reported when they were read, sounds have had their own step, and
    // bundled maps go out in their zip.
    if (document.value.IsNull() || document.kind == Document::Kind::sound || bundled.contains(path)) continue;
    output.WriteDocument(path, document.value);
  }

  CheckDocuments(documents, sprites, output, problems);
  output.RemoveStale();
  return problems;
}

}  // namespace zv
