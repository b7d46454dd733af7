#pragma once
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing, but remembers what it was given, so headless tests see what would be
// drawn.
class NullRenderBackend final : public RenderBackend {
 public:
  // Room for a busy board up front, so frames of play never grow the list.
  NullRenderBackend() { _items.reserve(1024); }
  void BeginFrame(const RenderFrame& frame) override {
    _frame = frame;
    _items.clear();
    ++_frames;
  }
  void DrawMeshes(std::span<const DrawItem> items, bool transparent) override {
    _items.insert(_items.end(), items.begin(), items.end());
  }
  void EndFrame() override {}
  void DrawScreenTriangles(std::span<const ScreenVertex> vertices,
                           std::span<const uint16_t> indices, TextureHandle texture,
                           const ScreenDrawState& state) override {
    _screenTriangles += static_cast<int>(indices.size() / 3);
  }

  void DrawSceneTriangles(std::span<const SceneVertex> vertices, std::span<const uint16_t> indices,
                          TextureHandle texture) override {
    _sceneTriangles += static_cast<int>(indices.size() / 3);
  }

  const RenderFrame& LastFrame() const { return _frame; }
  const std::vector<DrawItem>& LastItems() const { return _items; }
  int Frames() const { return _frames; }
  // Screen triangles drawn since the back end was made.
  int ScreenTriangles() const { return _screenTriangles; }
  int SceneTriangles() const { return _sceneTriangles; }

 private:
  RenderFrame _frame;
  std::vector<DrawItem> _items;
  int _frames = 0;
  int _screenTriangles = 0;
  int _sceneTriangles = 0;
};

}  // namespace engine
