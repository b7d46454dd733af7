#pragma once
#include <span>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Where frames are drawn: nowhere (headless), or a GPU. The render system calls
// BeginFrame, DrawMeshes (opaque items, then transparent ones far to near), any passes
// added to it, then EndFrame.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void BeginFrame(const RenderFrame& frame) = 0;
  virtual void DrawMeshes(std::span<const DrawItem> items, bool transparent) = 0;
  virtual void EndFrame() = 0;
  // The last frame's pixels, top row first. False when the back end keeps no pixels.
  virtual bool ReadPixels(Image& out) { return false; }
};

}  // namespace engine
