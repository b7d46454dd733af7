#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/particles/ColorGradient.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float size = 1;
  Color color;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
  void Visit(Fields& f) {
    f("time", time);
    f("count", count, Range{0, 4096});
  }
};

// A uniform random value between min and max, both included.
struct ParticleRange {
  float min = 0;
  float max = 0;
  void Visit(Fields& f) {
    f("min", min);
    f("max", max);
  }
};

// Simulated particles (no drawing here): emitted from the object's position along its
// forward axis within a cone, by rate and bursts over a cycle of `_duration` seconds,
// pulled by gravity, sized and coloured over their life. A fixed pool of `_maxParticles`;
// the random source is seeded from `_seed`, or from the world's random when it is 0.
class ParticleSystem final : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  void Play();
  // Stops emitting; the living particles play out unless `clear`.
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  // Emits `count` particles now, even while stopped.
  void Emit(int count);
  bool IsPlaying() const { return _playing; }
  // Playing, or particles still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  bool EmissionEnabled() const { return _emission; }
  void SetEmissionEnabled(bool on) { _emission = on; }
  void SetSeed(uint64_t seed) { _random.SetSeed(seed); }

  size_t ParticleCount() const { return _particles.size(); }
  const Particle& GetParticle(size_t i) const { return _particles[i]; }
  const std::vector<Particle>& Particles() const { return _particles; }

  // Authoring in code (content uses the fields).
  void SetRate(float perSecond) { _rateOverTime = perSecond; }
  void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
  void SetLifetime(float min, float max) { _startLifetime = {min, max}; }
  void SetStartSpeed(float min, float max) { _startSpeed = {min, max}; }
  void SetStartSize(float min, float max) { _startSize = {min, max}; }
  void SetStartColor(Color c) { _startColor = c; }
  void SetSpreadAngle(float degrees) { _spreadAngle = degrees; }
  void SetGravityModifier(float g) { _gravityModifier = g; }
  void SetDuration(float seconds, bool looping) {
    _duration = seconds;
    _looping = looping;
  }
  void SetSizeOverLifetime(AnimationCurve c) { _sizeOverLifetime = std::move(c); }
  void SetColorOverLifetime(ColorGradient g) { _colorOverLifetime = std::move(g); }
  void SetMaxParticles(int n);
  void SetPlayOnAwake(bool on) { _playOnAwake = on; }

  void Visit(Fields& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Simulate(float dt);
  void EmitOne();
  void Bursts(float from, float to, bool inclusive);

  bool _playOnAwake = true;
  bool _looping = false;
  float _duration = 1;
  ParticleRange _startLifetime{1, 1};
  ParticleRange _startSpeed{1, 1};
  ParticleRange _startSize{1, 1};
  Color _startColor = Color::White();
  float _spreadAngle = 25;  // cone half angle, degrees
  float _gravityModifier = 0;
  float _rateOverTime = 10;
  std::vector<ParticleBurst> _bursts;
  AnimationCurve _sizeOverLifetime;  // times start size over life 0..1; none = 1
  ColorGradient _colorOverLifetime;  // times start colour
  int _maxParticles = 200;
  int _seed = 0;

  Random _random;
  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emission = true;
  bool _firstFrame = false;
  float _time = 0;  // in the current cycle
  float _rateCarry = 0;
};

}  // namespace engine
