#pragma once

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"

namespace zv {

/// One speck of a particle system, in the system's simulation space.
struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  Vec2 size{1};
  Color color;
  float age = 0;
  float lifetime = 1;
  float angle = 0;  ///< Degrees.
  float spin = 0;
};

/// Sparks, motes and confetti. A field of two numbers is a range that each particle draws from.
class ParticleSystem : public Renderer {
 public:
  enum class Space { local, world, custom };
  /// Where particles are born, filling `emitterSize`. A ring lies flat.
  enum class Emitter { box, sphere, ring };
  enum class Look {
    glow,
    square,
    streak,  ///< A glow drawn out along its way.
  };

  bool playOnEnable = true;
  bool loop = true;
  bool prewarm = false;          ///< Begins as if it had been running for a lifetime.
  bool destroyWhenDone = false;  ///< Its object goes with the last particle.
  float duration = 1;
  float rate = 10;  ///< Particles a second.
  int burst = 0;    ///< Particles at the start of each duration.
  int maxParticles = 500;

  Space space = Space::local;
  Ref<Object> customSpace;
  Emitter emitter = Emitter::sphere;
  Vec3 emitterSize{0};
  float spread = 180;  ///< Degrees away from the object's up that a particle may fly.
  Vec2 speed{1};
  Vec2 lifetime{1};
  Vec3 gravity{0};  ///< In the world.
  float drag = 0;   ///< The share of its speed that a particle loses a second.

  Look look = Look::glow;
  Asset<Sprite> sprite;  ///< In place of `look`.
  bool additive = true;
  std::vector<Color> colors;  ///< Each particle takes one; white when empty.
  Vec2 size{0.2f};
  Vec3 startSizeMultiplier{1};
  float endSize = 1;  ///< Relative to its size at birth.
  Vec2 spin{0};       ///< Degrees a second.

  /// Emits from the start of the duration.
  void Play();
  /// Living particles live on.
  void Stop() { emitting_ = false; }
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }

  /// The living particles, to read and to steer.
  std::span<Particle> Particles() { return particles_; }
  Mat4 SimulationToWorld() const;

  void Submit(DrawQueue& queue) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Advance(float seconds);
  void EmitOver(float seconds);
  Particle Born(const Mat4& toSimulation);
  Vec3 BirthPlace();
  Vec3 Direction(float spreadDegrees);
  float Draw(Vec2 range) { return Lerp(range.x, range.y, random_.Fraction()); }

  std::vector<Particle> particles_;
  Random random_{0};  ///< Its own, so that looks never change the game's draws.
  float time_ = 0;
  float owed_ = 0;
  bool emitting_ = false;
  bool burstDue_ = false;
  bool played_ = false;
};

}  // namespace zv
