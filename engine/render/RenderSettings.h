/*
 * Plain storage for a world's fog and ambient light: RenderEnvironment::Apply writes it, and
 * RenderSystem::BuildFrame copies it into the frame. Values are kept as given.
 */
#pragma once
#include "engine/core/Color.h"
#include "engine/core/World.h"

namespace engine {

// Scene-wide lighting and fog of one world.
class RenderSettings final : public WorldSystem {
 public:
  using WorldSystem::WorldSystem;

  bool Fog() const { return _fog; }
  void SetFog(bool on) { _fog = on; }
  const Color& FogColor() const { return _fogColor; }
  void SetFogColor(const Color& c) { _fogColor = c; }
  // Linear fog by distance from the camera.
  float FogStartDistance() const { return _fogStart; }
  float FogEndDistance() const { return _fogEnd; }
  void SetFogDistances(float start, float end) {
    _fogStart = start;
    _fogEnd = end;
  }
  const Color& AmbientLight() const { return _ambient; }
  void SetAmbientLight(const Color& c) { _ambient = c; }

 private:
  // The defaults equal those of RenderEnvironment, so a scene without that component starts with
  // the same light and fog; change both together.
  bool _fog = false;
  Color _fogColor{0.8f, 0.85f, 0.95f, 1};
  float _fogStart = 20;
  float _fogEnd = 80;
  Color _ambient{0.45f, 0.45f, 0.5f, 1};
};

}  // namespace engine
