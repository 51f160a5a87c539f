/*
 * Applies a lighting scenario (sky, lightmaps, light probes and each renderer's place in the
 * lightmaps) and reads or writes its JSON file. Load applies what lightingScenariosData holds and
 * reads no file, so LoadJsonData has to come first when the file's content is wanted. File paths
 * go through InDataFolder before use.
 */
#include "gameplay/world/lighting_scenario.hpp"

#include <fmt/core.h>

#include "engine/core/describe.hpp"
#include "engine/core/files.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {
namespace {

// Holds the one live loader, which instance() returns.
struct LiveLoader {
  Ref<ChangeLightmap> loader;
};

/// The path when it stays inside the data folder.
std::optional<std::string> InDataFolder(const std::string& path) {
  // Joining with "" ends the root in a separator, so a root of "/data/" doesn't match
  // "/database/x".
  const std::string root = (app().Config().dataDir / "").string();
  std::string_view below = path;
  // Removing more than the view holds would be undefined, hence the min; a path shorter than the
  // root then fails the starts_with test.
  below.remove_prefix(std::min(root.size(), below.size()));
  if (below.ends_with('/')) below.remove_suffix(1);
  if (path.starts_with(root) && IsSafeRelativePath(below)) return path;
  Log::Error("The lighting scenario's path leads outside the data folder: " + path);
  return std::nullopt;
}

Asset<Texture> EntryOf(const std::vector<Asset<Texture>>& textures, std::size_t index,
                       std::string_view name) {
  if (index < textures.size()) return textures[index];
  Log::Warning(fmt::format("The lighting scenario's {} has no entry {}", name, index));
  return {};
}

}  // namespace

ChangeLightmap* ChangeLightmap::instance() {
  return state<LiveLoader>().loader;
}

void ChangeLightmap::OnCreate() {
  // A second loader destroys itself before it applies anything, but one that is already being
  // destroyed gives up its place.
  if (instance() && !instance()->object->IsBeingDestroyed()) return object->Destroy();
  state<LiveLoader>().loader = this;
  if (loadOnAwake) Load();
}

void ChangeLightmap::Load(std::string folderName) {
  m_resourceFolder = std::move(folderName);
  Load();
}

void ChangeLightmap::Load() {
  if (SkyBox) Lighting::SetSky(this, SkyBox);
  std::vector<Lightmap> lightmaps = CollectLightmaps();
  if (!LoadLightProbes()) Log::Warning("Warning, error when trying to load lightprobes for scenario ");
  ApplyRendererInfos();
  Lighting::SetLightmaps(this, std::move(lightmaps));
}

std::vector<Lightmap> ChangeLightmap::CollectLightmaps() const {
  const LightingScenarioData& data = lightingScenariosData;
  if (data.lightmaps.empty()) Log::Warning("The lighting scenario has no lightmaps");
  std::vector<Lightmap> lightmaps(data.lightmaps.size());
  for (std::size_t i = 0; i < lightmaps.size(); ++i) {
    lightmaps[i].color = data.lightmaps[i];
    // Without directions the other two lists aren't read, so their being short or empty brings no
    // warning.
    if (data.lightmapsMode == LightmapsMode::nonDirectional) continue;
    lightmaps[i].direction = EntryOf(data.lightmapsDir, i, "lightmapsDir");
    lightmaps[i].shadowMask = EntryOf(data.lightmapsShadow, i, "lightmapsShadow");
  }
  return lightmaps;
}

bool ChangeLightmap::LoadLightProbes() const {
  std::vector<LightProbe> probes;
  for (const SphericalHarmonics& stored : lightingScenariosData.lightProbes) {
    // The copy below advances without a check, so the length is tested first. One short probe
    // rejects the whole set; surplus numbers are ignored.
    if (std::ssize(stored.coefficients) < LightProbe::kChannels * LightProbe::kCoefficients) return false;
    auto next = stored.coefficients.begin();
    for (auto& channel : probes.emplace_back().coefficients) {
      for (float& coefficient : channel) coefficient = *next++;
    }
  }
  return Lighting::SetProbes(this, std::move(probes));
}

void ChangeLightmap::ApplyRendererInfos() const {
  for (const RendererInfo& info : lightingScenariosData.rendererInfos) {
    if (!info.renderer) continue;
    info.renderer->lightmapIndex = info.lightmapIndex;
    // A batched renderer still gets its lightmap index; only scale and offset are left out.
    if (!info.renderer->IsStaticallyBatched()) {
      info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
    } else if (verbose) {
      Log::Info("Object " + info.renderer->object->name +
                " is part of static batch, skipping lightmap offset and scale.");
    }
  }
}

std::optional<std::string> ChangeLightmap::ResourcesDirectory(const std::string& dir) {
  // The closing slash lets callers append a file name directly.
  return InDataFolder((app().Config().dataDir / "Resources/").string() + dir + "/");
}

const ChangeLightmap::LightingScenarioData& ChangeLightmap::LoadJsonData() {
  const auto folder = ResourcesDirectory(m_resourceFolder);
  const auto file = folder ? InDataFolder(*folder + jsonFileName) : std::nullopt;
  if (!file) return lightingScenariosData;
  absoluteName = *file;
  std::optional<LightingScenarioData> read;
  // A file that can't be read counts as empty text. When conversion fails, the earlier data stays,
  // though absoluteName already names the new file.
  if (!JsonManager::TryConvertFromJson(ReadTextFile(*file).value_or(""), read)) return lightingScenariosData;

  // JSON can't name a renderer, so each entry keeps the one that it had.
  const auto before =
      std::exchange(lightingScenariosData, read.value_or(LightingScenarioData())).rendererInfos;
  // Entries are matched by position: with 3 before and 5 read, the first 3 get their renderers
  // back and the last 2 have none, so ApplyRendererInfos skips them.
  auto& infos = lightingScenariosData.rendererInfos;
  for (std::size_t i = 0; i < std::min(before.size(), infos.size()); ++i)
    infos[i].renderer = before[i].renderer;
  return lightingScenariosData;
}

bool ChangeLightmap::WriteJsonFile(const std::string& path, const std::string& json) {
  // The path must end in a slash: "night" and "a.json" would give "nighta.json".
  const auto file = InDataFolder(path + jsonFileName);
  if (!file) return false;
  absoluteName = *file;
  if (WriteFile(*file, json)) return true;
  Log::Error("The lighting scenario can't be written to " + *file);
  return false;
}

bool ChangeLightmap::CheckResourcesDirectoryExists(const std::string& dir) const {
  const auto folder = ResourcesDirectory(dir);
  // With an error code the test doesn't throw, and a failed lookup counts as no folder.
  std::error_code ignored;
  return folder && std::filesystem::is_directory(*folder, ignored);
}

void ChangeLightmap::CreateResourcesDirectory(const std::string& dir) const {
  const auto folder = ResourcesDirectory(dir);
  if (!folder || CheckResourcesDirectoryExists(m_resourceFolder)) return;
  std::error_code error;
  // Makes missing parent folders too; a folder that exists already is no error.
  std::filesystem::create_directories(*folder, error);
  if (error) Log::Error(fmt::format("The folder {} can't be made: {}", *folder, error.message()));
}

ZV_ENUM(ChangeLightmap::LightmapsMode, nonDirectional, directional);

ZV_DESCRIBE(ChangeLightmap::RendererInfo) {
  ZV_FIELDS(renderer, lightmapIndex, lightmapOffsetScale);
}

ZV_DESCRIBE(ChangeLightmap::SphericalHarmonics) {
  ZV_FIELDS(coefficients);
}

ZV_DESCRIBE(ChangeLightmap::LightingScenarioData) {
  ZV_FIELDS(rendererInfos, lightmaps, lightmapsDir, lightmapsShadow, lightmapsMode, lightProbes);
}

ZV_DESCRIBE(ChangeLightmap, Component) {
  ZV_FIELDS(SkyBox, jsonFileName, m_resourceFolder, absoluteName, lightingScenariosData, loadOnAwake,
            verbose);
  ZV_OPERATIONS(LoadJsonData, WriteJsonFile, CreateResourcesDirectory);
  ZV_PROPERTIES(resourceFolder);
  // Load is overloaded, so its plain address would be ambiguous; each lambda picks one form.
  type.Operation("Load", [](ChangeLightmap& loader) { loader.Load(); });
  type.Operation("Load", [](ChangeLightmap& loader, const std::string& folder) { loader.Load(folder); });
}

}  // namespace zv
