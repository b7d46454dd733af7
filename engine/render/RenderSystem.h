#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class RenderBackend;
class RenderPass;

// Draws the world through the main camera at the end of each frame, into whatever back end
// the host gave it (none: nothing is drawn). Keeps the lists of cameras, lights and
// renderers as they are enabled and disabled.
class RenderSystem final : public WorldSystem {
 public:
  // Room for a busy board up front, so frames of play never grow the item lists.
  explicit RenderSystem(World& world) : WorldSystem(world) {
    _opaque.reserve(1024);
    _transparent.reserve(1024);
  }

  void SetBackend(RenderBackend* backend) { _backend = backend; }
  RenderBackend* Backend() const { return _backend; }
  void AddPass(RenderPass* pass);
  void RemovePass(RenderPass* pass);

  void OnStage(FrameStage stage) override;
  // Draws one frame now (the frame loop does this at its render stage).
  void Draw();
  // What the last Draw built, for tools and tests.
  const RenderFrame& Frame() const { return _frame; }

  const std::vector<Camera*>& Cameras() const { return _cameras; }
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddLight(Light* l);
  void RemoveLight(Light* l);
  void AddRenderer(Renderer* r);
  void RemoveRenderer(Renderer* r);
  size_t RendererCount() const { return _renderers.size(); }

 private:
  void BuildFrame(const Camera& camera);
  void CollectItems(const Camera& camera);

  RenderBackend* _backend = nullptr;
  std::vector<RenderPass*> _passes;
  std::vector<Camera*> _cameras;
  std::vector<Light*> _lights;
  std::vector<Renderer*> _renderers;
  std::vector<DrawItem> _opaque, _transparent;
  RenderFrame _frame;
};

}  // namespace engine
