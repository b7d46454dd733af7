#pragma once

namespace engine {

class RenderBackend;
struct RenderFrame;

// Extra drawing after the scene's meshes, run in ascending Order() each frame. Passes in
// the scene (particles, 3D labels) draw DrawItems with the frame's camera; overlay passes
// (the UI) draw screen triangles on top.
class RenderPass {
 public:
  static constexpr int SceneOrder = 0;
  static constexpr int OverlayOrder = 1000;

  virtual ~RenderPass() = default;
  virtual int Order() const { return SceneOrder; }
  // True when this frame's drawing will cover the whole screen with something opaque
  // (a loading screen), so that nothing drawn before it can show and the render system
  // skips it. Asked once a frame, before any drawing.
  virtual bool CoversScreen(const RenderFrame& frame) { return false; }
  virtual void Draw(const RenderFrame& frame, RenderBackend& backend) = 0;
};

}  // namespace engine
