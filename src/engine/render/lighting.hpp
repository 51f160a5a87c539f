#pragma once

#include <array>

#include "engine/render/sky.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/component.hpp"

namespace zv {

/// Baked light over the world as seen from above. Mid grey leaves a surface as it is.
struct Lightmap {
  Asset<Texture> color;
  Asset<Texture> direction;   ///< Where the light comes from: x, y, z as red, green, blue about mid grey.
  Asset<Texture> shadowMask;  ///< Red is how much of the sun arrives.
};

/// The light arriving at a point, as spherical harmonics. For red, green and blue in turn, the factors
/// of 1, y, z, x, xy, yz, 3zz - 1, xz and xx - yy, where (x, y, z) is the way that a surface faces.
struct LightProbe {
  static constexpr int kChannels = 3;
  static constexpr int kCoefficients = 9;

  std::array<std::array<float, kCoefficients>, kChannels> coefficients{};

  Vec3 Evaluate(Vec3 normal) const;
};

/// The soft light on faces that look along +x, +y, +z, -x, -y and -z.
using AmbientLight = std::array<Vec3, 6>;

/// Gives the scene its sky while it is live; the one enabled last holds.
class Environment : public Component {
 public:
  Asset<Sky> sky;
  std::vector<Vec3> probePositions;  ///< Where the light probes stand, relative to this object.

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The light of the loaded scenes. What is set here lasts as long as its owner.
class Lighting {
 public:
  static const Sky& CurrentSky();
  /// Takes the place of the environment's sky.
  static void SetSky(const Tracked* owner, Asset<Sky> sky);

  static std::span<const Lightmap> Lightmaps();
  static void SetLightmaps(const Tracked* owner, std::vector<Lightmap> lightmaps);

  static std::span<const LightProbe> Probes();
  /// One for each of the scene's probe positions; otherwise false, and nothing changes.
  [[nodiscard]] static bool SetProbes(const Tracked* owner, std::vector<LightProbe> probes);

  static AmbientLight AmbientOf(const Sky& sky);
  /// Blended from the probes, the nearest counting most; nothing when there are none.
  static std::optional<AmbientLight> ProbedAmbient(Vec3 position);
};

}  // namespace zv
