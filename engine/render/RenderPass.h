#pragma once

namespace engine {

class RenderBackend;
struct RenderFrame;

// Extra drawing after the scene's meshes (particles, 3D labels, bands, then the UI on
// top): added to the render system, run in ascending Order() each frame.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual int Order() const { return 0; }
  virtual void Draw(const RenderFrame& frame, RenderBackend& backend) = 0;
};

}  // namespace engine
