#pragma once
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/TextRasterizer.h"

namespace testing_support {

// A headless back end that keeps every screen and scene draw of the last frame.
class RecordingRenderBackend final : public engine::RenderBackend {
 public:
  struct ScreenDraw {
    std::vector<engine::ScreenVertex> vertices;
    std::vector<uint16_t> indices;
    engine::TextureHandle texture;
    engine::ScreenDrawState state;
  };
  struct SceneDraw {
    std::vector<engine::SceneVertex> vertices;
    std::vector<uint16_t> indices;
    engine::TextureHandle texture;
  };
  std::vector<ScreenDraw> screen;
  std::vector<SceneDraw> scene;
  std::vector<engine::DrawItem> items;
  engine::TextureHandle nextTexture = 1;
  int created = 0, destroyed = 0;

  void BeginFrame(const engine::RenderFrame&) override {
    screen.clear();
    scene.clear();
    items.clear();
  }
  void DrawMeshes(std::span<const engine::DrawItem> d, bool) override {
    items.insert(items.end(), d.begin(), d.end());
  }
  void EndFrame() override {}
  engine::TextureHandle CreateTexture(const engine::Bitmap&) override {
    ++created;
    return nextTexture++;
  }
  void DestroyTexture(engine::TextureHandle) override { ++destroyed; }
  engine::TextureHandle SpriteTexture(const engine::Sprite* s) override { return s ? 1000 : 0; }
  void DrawScreenTriangles(std::span<const engine::ScreenVertex> v, std::span<const uint16_t> i,
                           engine::TextureHandle t, const engine::ScreenDrawState& s) override {
    screen.push_back({{v.begin(), v.end()}, {i.begin(), i.end()}, t, s});
  }
  void DrawSceneTriangles(std::span<const engine::SceneVertex> v, std::span<const uint16_t> i,
                          engine::TextureHandle t) override {
    scene.push_back({{v.begin(), v.end()}, {i.begin(), i.end()}, t});
  }
};

// Text in a fixed-width font: every character 10 × 20 pixels, lines 20 apart.
class BlockTextRasterizer final : public engine::TextRasterizer {
 public:
  int renders = 0;
  bool RenderText(std::string_view utf8, int pixelSize, engine::Bitmap& out,
                  std::string&) override {
    ++renders;
    out.Resize(static_cast<int>(utf8.size()) * 10, 20);
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x) out.Set(x, y, {255, 255, 255, 255});
    return true;
  }
  glm::ivec2 MeasureText(std::string_view utf8, int) override {
    return {static_cast<int>(utf8.size()) * 10, 20};
  }
  int LineHeight(int) override { return 20; }
};

}  // namespace testing_support
