#pragma once

#include <filesystem>

#include "engine/render/lighting.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace zv {

/// Applies a baked lighting scenario to the scene, and keeps a JSON copy of it in the data folder.
class ChangeLightmap final : public Component {
 public:
  enum class LightmapsMode { nonDirectional, directional };

  /// Which lightmap lies over a renderer, and where.
  struct RendererInfo {
    Ref<MeshRenderer> renderer;
    int lightmapIndex = 0;
    Vec4 lightmapOffsetScale{1, 1, 0, 0};
  };
  /// One light probe: nine coefficients for red, then green, then blue.
  struct SphericalHarmonics {
    std::vector<float> coefficients;
  };
  /// Everything that a bake produced.
  struct LightingScenarioData {
    std::vector<RendererInfo> rendererInfos;
    std::vector<Asset<Texture>> lightmaps;
    std::vector<Asset<Texture>> lightmapsDir;
    std::vector<Asset<Texture>> lightmapsShadow;
    LightmapsMode lightmapsMode = LightmapsMode::nonDirectional;
    std::vector<SphericalHarmonics> lightProbes;
  };

  /// The single live loader, or null.
  static ChangeLightmap* instance();

  Asset<Sky> SkyBox;
  std::string jsonFileName = "mapconfig.txt";
  std::string m_resourceFolder = "LightMapData_1";
  std::string absoluteName;  ///< Of the JSON file last read or written.
  LightingScenarioData lightingScenariosData;
  bool loadOnAwake = false;
  bool verbose = false;

  std::string resourceFolder() const { return m_resourceFolder; }
  void Load();
  void Load(std::string folderName);

  // A name or path that would lead outside the data folder is logged and refused by all of these.

  /// Takes the JSON copy as the scenario; an absent one is empty, a damaged one changes nothing.
  const LightingScenarioData& LoadJsonData();
  /// `path` is a folder with its closing slash. False when nothing was written.
  bool WriteJsonFile(const std::string& path, const std::string& json);
  bool CheckResourcesDirectoryExists(const std::string& dir) const;
  /// Only while the loader's own folder doesn't exist.
  void CreateResourcesDirectory(const std::string& dir) const;
  /// The folder of that name among the data folder's resources, with its closing slash.
  static std::optional<std::string> ResourcesDirectory(const std::string& dir);

 protected:
  void OnCreate() override;

 private:
  std::vector<Lightmap> CollectLightmaps() const;
  bool LoadLightProbes() const;
  void ApplyRendererInfos() const;
};

}  // namespace zv
