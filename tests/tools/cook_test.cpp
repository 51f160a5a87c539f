/*
 * Runs the cooker on small source trees written to a temporary folder, then checks the problems it
 * reports and the files it leaves. Tests go through the fixture's Write, Run and Cooked; several
 * cook repeatedly into the same output folder, so a later run meets the results of the one before.
 */
#include "tools/cook.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/files.hpp"
#include "engine/resources/bundle.hpp"
#include "support/test_game.hpp"
#include "tools/picture.hpp"

namespace zv {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;

// Eight by six pixels, of which only the left four columns are painted. The clear right half is
// what the atlas test needs.
std::string Square(const std::string& color) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect width="4" height="6" fill=")" +
         color + R"("/></svg>)";
}

class CookTest : public testing::Test {
 protected:
  // A failed ASSERT leaves only this helper: the test is marked as failed but goes on.
  void Write(const std::string& file, std::string_view text) { ASSERT_TRUE(WriteFile(source / file, text)); }
  std::vector<std::string> Run() { return Cook({source, output, /*withSystemFiles=*/false}).All(); }
  Value Cooked(const std::string& path) { return ParseCbor(ReadFile(output / (path + ".cbor")).value()); }

  // Stays first, because the two paths below are initialised from it.
  TempDir folder;
  std::filesystem::path source = folder.Path() / "source";
  std::filesystem::path output = folder.Path() / "cooked";
};

// Box is used twice, once inside the other, so that values given to the outer one can be seen not
// to leak into the inner one.
TEST_F(CookTest, ExpandsConstantsParametersAndOverrides) {
  Write("theme.yaml", "loud: 0.5\nlouder: $loud");
  // `inside` is null by default, and then its place in the children vanishes; a list given for it
  // is spliced in among them. "$$" stands for a plain dollar sign.
  Write("templates/Box.yaml", R"(
params: {label: box, inside: ~}
tag: "${label}: $$4"
AudioListener: {}
children:
  - {name: Lid, children: [{name: Bell, AudioSource: {volume: $louder, loop: true}}, {name: Spare}]}
  - $inside)");
  // Null removes: the outer Box loses its AudioListener and Spare, the inner one its whole Lid.
  // The path "Spare" skips the level of Lid, while "Lid/Bell" names each step. The object's own
  // children come after those of the template.
  Write("scenes/Hall.yaml", R"(
objects:
  - template: Box
    with: {label: no, inside: [{template: Box, name: "7", override: {Lid: ~}}]}
    AudioListener: ~
    override: {Lid/Bell: {AudioSource: {loop: false}}, Spare: ~}
    children: [{name: Last}])");
  ASSERT_THAT(Run(), IsEmpty());
  // Bell keeps the volume 0.5, reached through $louder and $loud, as the override changes only
  // `loop`. The inner tag falls back to the default "box". The outer object gave no name and takes
  // that of its template.
  EXPECT_EQ(
      WriteJson(Cooked("scenes/Hall").At("objects")),
      R"([{"tag":"no: $4","children":[)"
      R"({"name":"Lid","children":[{"name":"Bell","AudioSource":{"volume":0.5,"loop":false}}]},)"
      R"({"tag":"box: $4","AudioListener":{},"children":[],"name":"7"},{"name":"Last"}],"name":"Box"}])");
}

TEST_F(CookTest, ReportsEveryFaultWithItsFileAndLine) {
  // One fault for each file. An empty `named` matches any message, so for the malformed YAML only
  // the file and line are held to.
  const struct {
    const char* file;
    const char* secondLine;
    const char* named;
  } kFaults[] = {
      {"templates/a.yaml", "AudioSorce:\n  loop: true", "AudioSorce"},
      {"templates/b.yaml", "AudioSource: {volum: 1}", "volum"},
      {"templates/c.yaml", "Button: {onClick: [self.Explode]}", "Explode"},
      {"templates/d.yaml", "SoundItem: {audioSource: Nobody}", "Nobody"},
      {"templates/e.yaml", "Image: {sprite: ui/nothing}", "ui/nothing"},
      {"templates/f.yaml", "template: Missing", "Missing"},
      {"templates/g.yaml", "template: g", "contains itself"},
      {"templates/h.yaml", "tag: $unheard", "$unheard"},
      {"templates/i.yaml", "{template: Fine, with: {colour: red}}", "colour"},
      {"templates/j.yaml", "{template: Fine, override: {Ghost: {tag: x}}}", "Ghost"},
      {"templates/k.yaml", "{tag: a, tag: b}", "twice"},
      {"templates/l.yaml", "tag: ]", ""},
      {"templates/m.yaml", "SoundItem: {clip: audio/unsung}", "audio/unsung"},
      {"data/n.yaml", "type: Nonsense", "Nonsense"},
      {"data/BundlesList.yaml", "{type: BundlesList, bundles: [{id: atlantis}]}", "atlantis"},
      {"audio/o.yaml", "tracks: [{notes: H4}]", "H4"},
      {"audio/p.yaml", "tracks: [{instrument: kazoo, notes: C4}]", "kazoo"},
  };
  // A sound template for the parameter and override faults, so that those files fail for the
  // unknown name and not for a missing template.
  Write("templates/Fine.yaml", "tag: fine");
  for (const auto& fault : kFaults) Write(fault.file, std::string("# A comment.\n") + fault.secondLine);
  // A single run over all the files: one fault must not keep the others from being found.
  const auto problems = Run();
  for (const auto& fault : kFaults) {
    EXPECT_THAT(problems,
                testing::Contains(AllOf(HasSubstr(fault.file + std::string(":2:")), HasSubstr(fault.named))));
  }
  // Rules out follow-up problems and false alarms, which the search above would let through.
  EXPECT_EQ(problems.size(), std::size(kFaults)) << Join(problems, "\n");
}

TEST_F(CookTest, AMapNeedsOneSpawnPointAFinishAndCheckpointIdsWithoutGaps) {
  // The finish sits in a child, so the search has to go below the top level.
  const std::string ends = "{tag: PlayerSpPoint}, {children: [{tag: Finish}]}, ";
  // An empty problem marks a good map. Checkpoint ids count from 0, a missing respawnID is 0, and
  // their order in the file is free: 1 before 0 passes, while 0 and 2 leave a gap and 0 and 0
  // repeat. An inactive finish doesn't count.
  const std::pair<std::string, const char*> kMaps[] = {
      {ends + "{respawnTrigger: {respawnID: 1}}, {respawnTrigger: {}}", ""},
      {"{tag: Finish}", "one spawn point, and this has 0"},
      {ends + "{tag: PlayerSpPoint}", "one spawn point, and this has 2"},
      {"{tag: PlayerSpPoint}, {tag: Finish, active: false}", "no finish"},
      {ends + "{respawnTrigger: {}}, {respawnTrigger: {respawnID: 2}}", "1 is due, not 2"},
      {ends + "{respawnTrigger: {}}, {respawnTrigger: {}}", "1 is due, not 0"},
  };
  for (const auto& [pieces, problem] : kMaps) {
    // The same pieces must be judged alike as children of a single root object and as a list of
    // objects.
    for (const std::string key : {"children", "objects"}) {
      Write("maps/a.yaml", key + ": [" + pieces + "]");
      const auto problems = Run();
      ASSERT_EQ(problems.size(), *problem ? 1U : 0U) << pieces << Join(problems, "\n");
      // Holds trivially for a good map, whose list of problems is empty.
      EXPECT_THAT(problems, testing::Each(AllOf(HasSubstr("maps/a.yaml:1:"), HasSubstr(problem))));
    }
  }
}

// A type counts as placed when a scene or template holds it, even deep in a template that no scene
// uses, or when a placed type derives from it. The list of types that content never places is
// checked the other way too: an entry that is placed after all gets reported.
TEST_F(CookTest, AWholeGamePlacesEveryComponentOrSaysWhyNot) {
  // Only a whole game, with its scene order, is held to it.
  Write("data/scenes.yaml", "order: [Hall]");
  Write("scenes/Hall.yaml", "objects: [{Button: {}, OptionsManager: {}}]");
  Write("templates/Box.yaml", "children: [{name: Lid, AudioSource: {}}]");
  // A key that is no component entry places nothing, though it has the name of a component type.
  Write("data/ResourcesPreloader/ParametersAssetAndroid.yaml", "{type: rp_Parameters, PreloadResources: []}");
  const auto problems = Join(Run(), "\n");
  // The quotes around the name keep a type from matching as part of a longer one.
  const auto named = [&](const char* type) { return Contains(problems, fmt::format("'{}'", type)); };
  EXPECT_TRUE(named("AudioListener")) << "placed nowhere";
  EXPECT_FALSE(Contains(problems, "'PreloadResources' is listed")) << "only a field of a data asset";
  EXPECT_FALSE(named("AudioSource")) << "placed by a template's child";
  EXPECT_FALSE(named("Button")) << "placed";
  EXPECT_FALSE(named("Control")) << "reached through Button, which derives from it";
  EXPECT_FALSE(named("hnet_Worker")) << "made by code";
  EXPECT_THAT(problems,
              HasSubstr("'OptionsManager' is listed among the components that content never places, but "
                        "is placed"));
}

TEST_F(CookTest, AtlasesFollowTheirSourcesAndBleedIntoClearPixels) {
  // Reads one pixel of the sheet, with x counted from the sprite's left edge, so -1 is the column
  // just outside it. The width must still be 8: the clear half isn't trimmed away.
  const auto pixelOf = [&](const char* sprite, int x) {
    const auto area = FromValue<std::vector<int>>(Cooked("atlases/a/b").At("sprites").At(sprite));
    EXPECT_EQ(area[2], 8);
    const Picture sheet = Picture::Read(output / "atlases/a/b.png").value();
    const Picture::Pixel pixel = sheet.pixels[area[1] * sheet.width + area[0] + x];
    return std::vector<int>{pixel.r, pixel.g, pixel.b, pixel.a};
  };
  Write("art/a/b/one.svg", Square("#ff0000"));
  Write("art/a/b/two.svg", Square("#0000ff"));
  ASSERT_THAT(Run(), IsEmpty());
  // The edge colour is repeated outside the sprite, and clear pixels take the colour of their
  // painted neighbours at alpha 0, so that smoothing at an edge mixes in no foreign colour.
  EXPECT_THAT(pixelOf("one", -1), testing::ElementsAre(255, 0, 0, 255));
  EXPECT_THAT(pixelOf("two", 7), testing::ElementsAre(0, 0, 255, 0));

  // Cooks again over the earlier output, which must not be kept when a source has changed.
  Write("art/a/b/one.svg", Square("#00ff00"));
  ASSERT_THAT(Run(), IsEmpty());
  EXPECT_THAT(pixelOf("one", 0), testing::ElementsAre(0, 255, 0, 255));

  // With no art left, the old atlas has to go as well.
  std::filesystem::remove_all(source / "art");
  ASSERT_THAT(Run(), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(output / "atlases"));
}

// The output folder holds a file the cooker didn't make, so it must throw before it removes
// anything. Its own earlier output is no obstacle, as the tests that cook twice show.
TEST_F(CookTest, LeavesAFolderOfOtherFilesAlone) {
  Write("theme.yaml", "a: 1");
  ASSERT_TRUE(WriteFile(output / "thesis.txt", "precious"));
  EXPECT_THROW(Run(), std::runtime_error);
  EXPECT_EQ(ReadTextFile(output / "thesis.txt"), "precious");
}

TEST_F(CookTest, ABundledMapLeavesThePackageAndItsVersionFollowsItsContent) {
  Write("data/BundlesList.yaml", "{type: BundlesList, bundles: [{id: Harbour}]}");
  // Rewrites the map, cooks it and returns the text of the versions file, so each call replaces
  // the bundle of the call before.
  const auto versionsWith = [&](const char* map) {
    Write("maps/Harbour.yaml", "children: [{tag: PlayerSpPoint}, {tag: Finish}]\n" + std::string(map));
    EXPECT_THAT(Run(), IsEmpty());
    return ReadTextFile(output / "bundles/LB_Versions.txt").value();
  };
  const std::string first = versionsWith("tag: a");
  // The version follows the parsed content and not the source text, so a new comment alone changes
  // nothing.
  EXPECT_EQ(versionsWith("tag: a  # only a comment is new"), first);
  EXPECT_NE(versionsWith("tag: b"), first);
  EXPECT_FALSE(std::filesystem::exists(output / "Harbour.cbor"));

  const TestGame game;
  // The bundle's file name is in lower case, while the asset inside keeps the spelling of its id.
  // The tag is "b" because that was the last map cooked.
  Bundle bundle(ReadFile(output / "bundles/android/harbour").value());
  EXPECT_EQ(bundle.LoadAsset("Harbour").As<Object>()->tag, "b");
}

}  // namespace
}  // namespace zv
