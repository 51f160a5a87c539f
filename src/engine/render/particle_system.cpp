/*
 * Simulates short-lived particles on the CPU and draws them as quads that face the viewer. Each
 * frame Advance moves and ages the living, removes the expired and then emits new ones, and Submit
 * turns what is left into quads. Positions and velocities are kept in the simulation space, so
 * births, gravity and drawing each convert through SimulationToWorld.
 */
#include "engine/render/particle_system.hpp"

#include <glm/gtc/constants.hpp>

#include "engine/core/describe.hpp"
#include "engine/render/draw_queue.hpp"
#include "engine/render/quality.hpp"

namespace zv {
namespace {

constexpr float kPrewarmStep = 0.1f;
constexpr float kFadeIn = 0.08f;  // Shares of a particle's life.
constexpr float kFadeOut = 0.4f;
constexpr float kStreakSeconds = 0.06f;

struct ParticleSeeds {
  Random random{1};
};

}  // namespace

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Every enabling takes a fresh seed from one shared generator, so systems with equal settings
  // don't move in step.
  random_ = Random(state<ParticleSeeds>().random.Next());
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop();
  Clear();
}

void ParticleSystem::Play() {
  time_ = owed_ = 0;
  emitting_ = burstDue_ = played_ = true;
  // Prewarming runs enough steps to cover the longest lifetime: 2 seconds make 20 steps of 0.1
  // before the first frame is shown.
  const int steps = prewarm ? RoundToInt(std::max(lifetime.x, lifetime.y) / kPrewarmStep) : 0;
  for (int step = 0; step < steps; ++step) Advance(kPrewarmStep);
}

void ParticleSystem::OnFrame() {
  // A system that has not been played yet is idle too, so played_ keeps its object from being
  // destroyed before it starts.
  if (IsPlaying()) {
    Advance(DeltaTime());
  } else if (destroyWhenDone && played_) {
    object->Destroy();
  }
}

Mat4 ParticleSystem::SimulationToWorld() const {
  if (space == Space::custom && customSpace) return customSpace->WorldMatrix();
  // A custom space with no object set falls through to the system's own object.
  return space == Space::world ? Mat4(1) : object->WorldMatrix();
}

void ParticleSystem::Advance(float seconds) {
  const glm::mat3 axes(SimulationToWorld());
  // Gravity is given in the world, so it is brought into the simulation space; a space flattened
  // to zero has no inverse and gets no pull.
  const Vec3 pull = glm::determinant(axes) == 0 ? Vec3(0) : glm::inverse(axes) * gravity * seconds;
  // Without the floor at 0, a long step would throw particles backwards: drag 3 over 0.5 seconds
  // would give -0.5.
  const float kept = std::max(1 - drag * seconds, 0.0f);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = particle.velocity * kept + pull;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  // Removal comes before emission, so the expired make room under maxParticles, and newborns start
  // moving in the next step.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (emitting_) EmitOver(seconds);
}

void ParticleSystem::EmitOver(float seconds) {
  const float emittingFor = loop ? seconds : std::clamp(duration - time_, 0.0f, seconds);
  const auto extra = static_cast<float>(std::exchange(burstDue_, false) ? burst : 0);
  // Fractions are carried over between steps. At a rate of 10 and a full share, steps of 0.04
  // seconds owe 0.4, 0.8, then 1.2: one particle is born and 0.2 stays owed.
  owed_ += (rate * emittingFor + extra) * Quality::Current().particleShare;
  const float whole = std::floor(owed_);
  owed_ -= whole;
  Emit(RoundToInt(whole));

  time_ += seconds;
  if (time_ < duration) return;
  time_ = 0;
  // A looping system starts its next duration with the burst due again; others stop emitting here
  // while their living particles play out.
  emitting_ = burstDue_ = loop;
}

void ParticleSystem::Emit(int count) {
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  const Mat4 toWorld = SimulationToWorld();
  if (glm::determinant(toWorld) == 0) return;
  // Goes from the object through the world into the simulation space. For local space the two
  // matrices cancel out.
  const Mat4 toSimulation = glm::inverse(toWorld) * object->WorldMatrix();
  for (int i = 0; i < count; ++i) particles_.push_back(Born(toSimulation));
}

Particle ParticleSystem::Born(const Mat4& toSimulation) {
  Particle particle;
  particle.position = toSimulation * Vec4(BirthPlace(), 1);
  // The 3x3 part leaves out the translation, which must not bend a direction.
  particle.velocity = glm::mat3(toSimulation) * Direction(spread);
  particle.velocity *= Draw(speed);
  particle.size = Vec2(startSizeMultiplier) * Draw(size);
  particle.lifetime = Draw(lifetime);
  particle.spin = Draw(spin);
  if (spin != Vec2(0)) particle.angle = Draw({0, 360});
  if (!colors.empty()) particle.color = colors[random_.Range(0, static_cast<int>(colors.size()))];
  return particle;
}

Vec3 ParticleSystem::BirthPlace() {
  const Vec3 half = emitterSize / 2.0f;
  if (emitter == Emitter::box) return half * Vec3{Draw({-1, 1}), Draw({-1, 1}), Draw({-1, 1})};
  if (emitter == Emitter::ring) {
    const float angle = Draw({0, glm::two_pi<float>()});
    return half * Vec3(std::cos(angle), Draw({-1, 1}), std::sin(angle));
  }
  // The cube root spreads births evenly through the volume. A fraction of 0.125 gives radius 0.5,
  // and the inner half of a ball holds an eighth of its volume.
  const float radius = std::cbrt(random_.Fraction());
  return half * Direction(180) * radius;
}

Vec3 ParticleSystem::Direction(float spreadDegrees) {
  // Equal steps of height cut equal areas from a sphere, so drawing the height, not the angle,
  // avoids crowding at the top. A spread of 90 draws from 0 to 1, and 180 from -1 to 1.
  const float up = Draw({std::cos(glm::radians(spreadDegrees)), 1});
  const float around = Draw({0, glm::two_pi<float>()});
  const float out = std::sqrt(std::max(1 - up * up, 0.0f));
  return {out * std::cos(around), up, out * std::sin(around)};
}

void ParticleSystem::Submit(DrawQueue& queue) {
  if (particles_.empty()) return;
  const Mat4 toWorld = SimulationToWorld();
  QuadStyle style{.fill = look == Look::square ? QuadStyle::Fill::solid : QuadStyle::Fill::glow,
                  .additive = additive};
  const Vec4 uv = sprite ? style.Show(*sprite) : Vec4(0, 0, 1, 1);
  const Vec3 right = queue.Facing() * kRight;
  const Vec3 up = queue.Facing() * kUp;

  queue.BeginQuads(style, object->Position());
  for (const Particle& particle : particles_) {
    const Vec3 center = toWorld * Vec4(particle.position, 1);
    const float life = particle.age / particle.lifetime;
    Vec2 half = particle.size * Lerp(1, endSize, life) / 2.0f;
    Vec2 turn(std::cos(glm::radians(particle.angle)), std::sin(glm::radians(particle.angle)));
    if (look == Look::streak) {
      const Vec3 way = glm::mat3(toWorld) * particle.velocity * kStreakSeconds;
      const Vec2 seen(glm::dot(way, right), glm::dot(way, up));
      // A streak grows by its motion as seen on screen. One flying straight at the viewer has no
      // such motion and keeps the turn from its angle.
      half.x += glm::length(seen);
      if (Normalized(seen) != Vec2(0)) turn = Normalized(seen);
    }
    // Opacity rises over the first 0.08 of life, holds, and falls from 0.6 on: at 0.8 it is 0.2 /
    // 0.4, or half.
    const float alpha = Clamp01(life / kFadeIn) * Clamp01((1 - life) / kFadeOut);
    queue.AddQuad(center, (right * turn.x + up * turn.y) * half.x, (up * turn.x - right * turn.y) * half.y,
                  uv, particle.color.WithAlpha(particle.color.a * alpha));
  }
}

ZV_ENUM(ParticleSystem::Space, local, world, custom);
ZV_ENUM(ParticleSystem::Emitter, box, sphere, ring);
ZV_ENUM(ParticleSystem::Look, glow, square, streak);

ZV_DESCRIBE(ParticleSystem, Renderer) {
  ZV_FIELDS(playOnEnable, loop, prewarm, destroyWhenDone, duration, rate, burst, maxParticles);
  ZV_FIELDS(space, customSpace, emitter, emitterSize, spread, speed, lifetime, gravity, drag);
  ZV_FIELDS(look, sprite, additive, colors, size, startSizeMultiplier, endSize, spin);
  ZV_OPERATIONS(Play, Stop, Clear, Emit);
  ZV_PROPERTIES(IsPlaying);
}

}  // namespace zv
