#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class TextRasterizer;

// Text turned into textures once per distinct text, pixel size, wrap width and line
// alignment, so steady frames neither rasterise nor allocate. Blocks not drawn for a few
// seconds of frames are let go. Without a rasterizer (headless) there is no text.
class TextTextureCache final : public WorldSystem {
 public:
  using WorldSystem::WorldSystem;

  struct Block {
    TextureHandle texture = 0;
    glm::ivec2 size{0};  // pixels
  };

  void SetRasterizer(TextRasterizer* rasterizer);
  TextRasterizer* Rasterizer() const { return _rasterizer; }

  // The block for `text`, lines broken at `wrapWidth` pixels (none when 0 or less) and at
  // newlines, each line placed by `lineAlign` (0 left, 0.5 centred, 1 right). Null when
  // there is nothing to draw or no rasterizer.
  const Block* Get(RenderBackend& backend, std::string_view text, int pixelSize, int wrapWidth,
                   float lineAlign);
  // Frees every texture on the back end they were made on (before that back end goes).
  void Release();

  size_t Count() const { return _entries.size(); }
  // Blocks rasterised since the cache was made, for tests of the caching.
  int Rasterized() const { return _rasterized; }

  static constexpr int KeepFrames = 300;
  void OnStage(FrameStage stage) override;

  // Breaks text into lines no wider than wrapWidth (when above 0) and at newlines, by
  // measuring; a word longer than the width gets a line of its own.
  static void BreakLines(TextRasterizer& rasterizer, std::string_view text, int pixelSize,
                         int wrapWidth, std::vector<std::string>& lines);

 private:
  struct Entry {
    std::string text;
    int pixelSize = 0, wrapWidth = 0;
    float lineAlign = 0;
    Block block;
    uint64_t lastUsed = 0;
  };
  bool Build(RenderBackend& backend, Entry& e);

  TextRasterizer* _rasterizer = nullptr;
  RenderBackend* _backend = nullptr;
  std::vector<Entry> _entries;
  uint64_t _frame = 0;
  int _rasterized = 0;
  std::vector<std::string> _lines;
  Bitmap _line, _block;
};

}  // namespace engine
