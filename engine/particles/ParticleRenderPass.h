#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem;

// Draws every enabled particle system's particles as soft round quads facing the camera,
// at their size and colour of the moment, far to near so they blend over each other.
// Made by the first particle system; joins the render system by itself.
class ParticleRenderPass final : public WorldSystem, public RenderPass {
 public:
  explicit ParticleRenderPass(World& world);

  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Draw(const RenderFrame& frame, RenderBackend& backend) override;

  // Quads drawn in the last frame.
  size_t DrawnParticles() const { return _quads.size(); }

 private:
  struct Quad {
    float depth;
    glm::vec3 position;
    float size;
    Color color;
  };
  std::vector<ParticleSystem*> _systems;
  std::vector<Quad> _quads;
  std::vector<SceneVertex> _vertices;
  std::vector<uint16_t> _indices;
  Sprite _dot;
};

}  // namespace engine
