/*
 * Emits particles from timed bursts and a steady rate, then moves, resizes and recolours them
 * until their lifetime ends. Awake seeds the generator and applies the particle cap before it may
 * start playing. Enabling and disabling join and leave the render pass, which reads the particles
 * when it draws. Update hands the frame time to Simulate, which ages the living particles before
 * it emits new ones.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/particles/ParticleRenderPass.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void ParticleSystem::Visit(Fields& f) {
  f("_playOnAwake", _playOnAwake);
  f("_looping", _looping);
  f("_duration", _duration);
  f("_startLifetime", _startLifetime);
  f("_startSpeed", _startSpeed);
  f("_startSize", _startSize);
  f("_startColor", _startColor);
  f("_spreadAngle", _spreadAngle);
  f("_gravityModifier", _gravityModifier);
  f("_rateOverTime", _rateOverTime);
  f("_bursts", _bursts);
  f("_sizeOverLifetime", _sizeOverLifetime);
  f("_colorOverLifetime", _colorOverLifetime);
  f("_maxParticles", _maxParticles, Range{0, 4096});
  f("_seed", _seed);
}

void ParticleSystem::SetMaxParticles(int n) {
  _maxParticles = std::max(0, n);
  // Reserving the full cap means emission never reallocates the list.
  _particles.reserve(static_cast<size_t>(_maxParticles));
  if (_particles.size() > static_cast<size_t>(_maxParticles)) {
    _particles.resize(static_cast<size_t>(_maxParticles));
  }
}

void ParticleSystem::Awake() {
  // A seed of 0 draws one from the world's generator; another value makes the particle sequence
  // repeatable.
  _random.SetSeed(_seed != 0 ? static_cast<uint64_t>(_seed) : GetWorld().GetRandom().NextUInt());
  SetMaxParticles(_maxParticles);
  if (_playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  GetWorld().System<ParticleRenderPass>().Add(*this);
}

void ParticleSystem::OnDisable() {
  if (auto* pass = GetWorld().FindSystem<ParticleRenderPass>()) pass->Remove(*this);
}

// Restarts the clock but keeps living particles. The first-frame flag lets a burst at time 0 fire.
void ParticleSystem::Play() {
  _playing = true;
  _time = 0;
  _rateCarry = 0;
  _firstFrame = true;
}

// Without `clear`, living particles finish their lives, since Simulate moves them even when
// stopped.
void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // Particles over the cap are dropped, not postponed.
  if (_particles.size() >= static_cast<size_t>(_maxParticles)) return;
  const Transform& t = GetTransform();
  // A direction in the cone around forward: cos(theta) uniform covers the cap evenly.
  float cosA = std::cos(std::clamp(_spreadAngle, 0.0f, 180.0f) * kDegToRad);
  // A spread of 0 always gives straight ahead, 90 a half sphere and 180 the full sphere.
  float cosT = _random.Range(cosA, 1.0f);
  float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  float phi = _random.Range(0.0f, 2 * 3.14159265358979f);
  glm::vec3 dir = t.Rotation() * glm::vec3(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
  Particle p;
  p.position = t.Position();
  p.velocity = dir * _random.Range(_startSpeed.min, _startSpeed.max);
  // The floor keeps Simulate's division by lifetime finite.
  p.lifetime = std::max(1e-4f, _random.Range(_startLifetime.min, _startLifetime.max));
  p.startSize = p.size = _random.Range(_startSize.min, _startSize.max);
  p.color = _startColor;
  _particles.push_back(p);
}

void ParticleSystem::Bursts(float from, float to, bool inclusive) {
  for (const ParticleBurst& b : _bursts) {
    // The start is excluded and the end included, so a burst at 0.1 fires in the step 0 to 0.1 and
    // not again in 0.1 to 0.2. `inclusive` adds the start for the beginning of a cycle.
    if (b.time <= to && (b.time > from || (inclusive && b.time >= from))) Emit(b.count);
  }
}

void ParticleSystem::Update() {
  Simulate(GetWorld().GetTime().DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
  // Living particles move first; the new ones start at the emitter this frame.
  const glm::vec3 gravity(0, -kGravity * _gravityModifier, 0);
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, and `i` stays put so that it gets its own step this
      // frame. The list's order is therefore not by age.
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    float life = p.age / p.lifetime;
    p.size = p.startSize * (_sizeOverLifetime.Empty() ? 1.0f : _sizeOverLifetime.Evaluate(life));
    Color c = _colorOverLifetime.Evaluate(life);
    p.color = {_startColor.r * c.r, _startColor.g * c.g, _startColor.b * c.b, _startColor.a * c.a};
    ++i;
  }
  if (!_playing) return;
  // The floor also lets the loop below end: subtracting a duration of 0 would never bring `to`
  // down.
  const float duration = std::max(_duration, 1e-3f);
  float from = _time, to = _time + dt;
  bool inclusive = _firstFrame;
  _firstFrame = false;
  // Bursts of each cycle passed; a non-looping system stops at the end of its one cycle.
  while (to >= duration && _looping) {
    // With duration 1, time 0.9 and a step of 0.3, this covers 0.9 to 1; the next cycle then runs
    // from 0 to 0.2.
    if (_emission) Bursts(from, duration, inclusive);
    inclusive = true;
    from = 0;
    to -= duration;
  }
  if (!_looping && to >= duration) {
    if (_emission) Bursts(from, duration, inclusive);
    // Counts only the time left in the cycle. Clearing `_playing` below keeps the full step from
    // being added as well.
    if (_emission) _rateCarry += _rateOverTime * (duration - from);
    to = duration;
    _playing = false;
  } else if (_emission) {
    Bursts(from, to, inclusive);
  }
  if (_emission) {
    if (_playing) _rateCarry += _rateOverTime * dt;
    // Emits whole particles and carries the fraction: at rate 10 and steps of 0.25, 2.5 emits 2,
    // then 0.5 + 2.5 emits 3.
    int n = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(n);
    Emit(n);
  } else {
    // Forgets the fraction while emission is off, so it does not count when emission resumes.
    _rateCarry = 0;
  }
  _time = to;
}

}  // namespace engine
