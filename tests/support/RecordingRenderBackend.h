/*
 * Stands in for a real renderer by copying what it is given into public lists that a test can
 * inspect. Draw calls append in call order and the next BeginFrame empties the lists, so a frame's
 * results must be read before then. Texture handles, their counters and the sprite map carry on
 * across frames.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace testing_support {

// A headless back end that keeps every screen and scene draw of the last frame.
class RecordingRenderBackend final : public engine::RenderBackend {
 public:
  // Holds its own copies of the vertices and indices, so a record stays readable after the caller
  // reuses the buffers behind its spans.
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
  std::map<const engine::Sprite*, engine::TextureHandle> sprites;
  // Sliced sprites whose centre is one colour, as a real back end finds in their pixels.
  std::map<const engine::Sprite*, engine::Color> centres;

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
  // One texture per sprite, from 1000 up.
  engine::TextureHandle SpriteTexture(const engine::Sprite* s) override {
    if (!s) return 0;
    // The size is read before the insert, so the first sprite gets 1000 and the second 1001. For a
    // known sprite emplace adds nothing and the earlier handle comes back.
    auto [it, added] =
        sprites.emplace(s, 1000 + static_cast<engine::TextureHandle>(sprites.size()));
    return it->second;
  }
  // Answers only from what a test has put in centres; a sprite not listed there gives no colour.
  std::optional<engine::Color> SlicedCentreColor(const engine::Sprite* s) override {
    const auto it = centres.find(s);
    return it == centres.end() ? std::nullopt : std::optional(it->second);
  }
  void DrawScreenTriangles(std::span<const engine::ScreenVertex> v, std::span<const uint16_t> i,
                           engine::TextureHandle t, const engine::ScreenDrawState& s) override {
    screen.push_back({{v.begin(), v.end()}, {i.begin(), i.end()}, t, s});
  }
  void DrawSceneTriangles(std::span<const engine::SceneVertex> v, std::span<const uint16_t> i,
                          engine::TextureHandle t) override {
    scene.push_back({{v.begin(), v.end()}, {i.begin(), i.end()}, t});
  }
};

}  // namespace testing_support
