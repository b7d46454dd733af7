#pragma once
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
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
  // Renderers the last Draw left out as outside the camera's view.
  size_t CulledCount() const { return _culled; }
  // Triangles of the meshes the last Draw sent, after the levels of detail and the budget.
  size_t TriangleCount() const { return _triangles; }
  // Turned meshes are drawn coarser when a frame would have more triangles than this.
  static constexpr size_t kTriangleBudget = 150'000;

  // Draws only the frames asked for with DrawNextFrame, the others just step (tests that
  // read a few pictures of a long run).
  void SetDrawOnRequest(bool on) { _drawOnRequest = on; }
  void DrawNextFrame() { _drawRequested = true; }

 private:
  void BuildFrame(const Camera& camera);
  void CollectItems(const Camera& camera);
  size_t KeepToBudget(size_t triangles);  // the count after
  void SortOpaque();

  struct LodItem {
    bool transparent;
    size_t index;  // in its list
    const Mesh* base;
    int level;  // chosen by size on screen
  };

  RenderBackend* _backend = nullptr;
  std::vector<RenderPass*> _passes;
  std::vector<Camera*> _cameras;
  std::vector<Light*> _lights;
  std::vector<Renderer*> _renderers;
  std::vector<DrawItem> _opaque, _transparent;
  std::vector<LodItem> _lodItems;
  std::vector<std::pair<const Material*, float>> _materialDepth;  // nearest draw of each
  std::vector<std::pair<float, size_t>> _order;                   // material's depth, opaque item
  std::vector<DrawItem> _sorted;
  size_t _culled = 0, _triangles = 0;
  bool _drawOnRequest = false, _drawRequested = false;
  RenderFrame _frame;
};

}  // namespace engine
