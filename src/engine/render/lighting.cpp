/*
 * Holds the sky, lightmaps and probes that light the scenes, and works out ambient light from
 * them. A value that is set comes with an owner and reads as empty once that owner's lifetime has
 * ended; for the sky, the enabled environments and then a plain default step in. SetProbes stores
 * the probes next to world positions gathered from the environments, and ProbedAmbient pairs the
 * two by index.
 */
#include "engine/render/lighting.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"

namespace zv {
namespace {

// In the order of AmbientLight, whose entries are filled by the same index.
constexpr std::array<Vec3, 6> kFaces{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};

/// A value that reads as empty once its owner is gone.
template <class T>
struct Owned {
  Lifetime owner;
  T value;

  // The owner is checked on reading, so an orphaned value is let go at the next read and not
  // before.
  const T& Get() {
    if (!owner.Alive()) value = {};
    return value;
  }
};

struct LightingState {
  Sky plainSky;
  std::vector<Ref<Environment>> environments;
  Owned<Asset<Sky>> sky;
  Owned<std::vector<Lightmap>> lightmaps;
  Owned<std::vector<LightProbe>> probes;
  std::vector<Vec3> probePositions;
};

/// Searches the scenes, because a scenario may be applied before the environment is enabled.
std::vector<Vec3> FindProbePositions() {
  std::vector<Vec3> positions;
  for (const Environment* environment : Scenes::FindAll<Environment>(true)) {
    for (const Vec3 position : environment->probePositions) {
      // Taken to world space once, when the probes are set; an object that moves later doesn't
      // take its probes along.
      positions.push_back(environment->object->PointToWorld(position));
    }
  }
  return positions;
}

}  // namespace

Vec3 LightProbe::Evaluate(Vec3 normal) const {
  const float x = normal.x;
  const float y = normal.y;
  const float z = normal.z;
  // The order must match that of the coefficients. For a normal of (0, 1, 0) this is 1, 1, 0, 0,
  // 0, 0, -1, 0, -1, so the light is c0 + c1 - c6 - c8.
  const std::array<float, kCoefficients> basis{1, y, z, x, x * y, y * z, 3 * z * z - 1, x * z, x * x - y * y};
  Vec3 light(0);
  for (int channel = 0; channel < kChannels; ++channel) {
    for (int k = 0; k < kCoefficients; ++k) light[channel] += coefficients[channel][k] * basis[k];
  }
  // The sum can dip below zero on the side away from a strong light.
  return glm::max(light, 0.0f);
}

void Environment::OnEnable() {
  state<LightingState>().environments.emplace_back(this);
}

void Environment::OnDisable() {
  std::erase(state<LightingState>().environments, this);
}

const Sky& Lighting::CurrentSky() {
  auto& lighting = state<LightingState>();
  if (const auto& sky = lighting.sky.Get()) return *sky;
  // From the newest back; an environment without a sky is passed over, and the one before it
  // counts.
  for (auto it = lighting.environments.rbegin(); it != lighting.environments.rend(); ++it) {
    if (*it && (*it)->sky) return *(*it)->sky;
  }
  return lighting.plainSky;
}

void Lighting::SetSky(const Tracked* owner, Asset<Sky> sky) {
  state<LightingState>().sky = {owner->Life(), std::move(sky)};
}

std::span<const Lightmap> Lighting::Lightmaps() {
  return state<LightingState>().lightmaps.Get();
}

void Lighting::SetLightmaps(const Tracked* owner, std::vector<Lightmap> lightmaps) {
  state<LightingState>().lightmaps = {owner->Life(), std::move(lightmaps)};
}

std::span<const LightProbe> Lighting::Probes() {
  return state<LightingState>().probes.Get();
}

bool Lighting::SetProbes(const Tracked* owner, std::vector<LightProbe> probes) {
  std::vector<Vec3> positions = FindProbePositions();
  // Checked before anything is stored, so that positions and probes stay equal in number.
  if (positions.size() != probes.size()) return false;
  auto& lighting = state<LightingState>();
  lighting.probePositions = std::move(positions);
  lighting.probes = {owner->Life(), std::move(probes)};
  return true;
}

AmbientLight Lighting::AmbientOf(const Sky& sky) {
  // Walls differ a little by direction, so that a block's corners show in the shade too.
  constexpr float kSideways = 0.42f;
  constexpr float kLengthways = 0.72f;
  const Vec3 above = sky.lightAbove.Rgb();
  const Vec3 below = sky.lightBelow.Rgb();
  const Vec3 x = Lerp(below, above, kSideways);
  const Vec3 z = Lerp(below, above, kLengthways);
  // With 1 above and 0 below, walls along x get 0.42, walls along z 0.72, the top 1 and the
  // underside 0.
  return {x, above, z, x, below, z};
}

std::optional<AmbientLight> Lighting::ProbedAmbient(Vec3 position) {
  const auto probes = Probes();
  if (probes.empty()) return std::nullopt;
  const auto& positions = state<LightingState>().probePositions;
  AmbientLight light{};
  float total = 0;
  for (std::size_t i = 0; i < probes.size(); ++i) {
    const Vec3 away = positions[i] - position;
    // The small term keeps the weight finite right at a probe. Weights fall with about the fourth
    // power of distance: 0.98 at 1 unit and 0.062 at 2, so the nearer probe counts some 16 times
    // as much.
    const float spread = glm::dot(away, away) + 0.01f;
    const float weight = 1 / (spread * spread);
    total += weight;
    for (std::size_t face = 0; face < kFaces.size(); ++face)
      light[face] += probes[i].Evaluate(kFaces[face]) * weight;
  }
  // Makes the weights add up to 1. The total is above zero, as there is at least one probe here.
  for (Vec3& face : light) face /= total;
  return light;
}

ZV_DESCRIBE(Sky) {
  ZV_FIELDS(top, horizon, bottom, clouds, stars, sunColor, sunHeight, sunYaw, sunSize, sunStrength,
            lightAbove, lightBelow, fogStart, fogEnd);
}

ZV_DESCRIBE(Environment, Component) {
  ZV_FIELDS(sky, probePositions);
}

}  // namespace zv
