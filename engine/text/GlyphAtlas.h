#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Glyph images packed onto fixed-size pages in shelves, each page one texture: white with
// the coverage in alpha, so the vertex colour tints it. A few white texels in each page's
// corner let plain-colour quads share a batch with the text. Changed rows are uploaded
// when a page's texture is asked for.
class GlyphAtlas {
 public:
  static constexpr int DefaultPageSize = 1024;
  static constexpr int MaxPages = 16;

  struct Glyph {
    int page = 0;
    glm::ivec2 size{0}, offset{0};  // pixels; offset from the pen on the baseline, y down
    glm::vec2 uvMin{0}, uvMax{0};   // v up, as textures sample
  };

  explicit GlyphAtlas(int pageSize = DefaultPageSize) : _pageSize(pageSize) {}
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const Glyph* Find(uint64_t key) const;
  // Copies a coverage image in. A glyph of no size comes back when the image is empty,
  // larger than a page or the pages are used up.
  const Glyph* Add(uint64_t key, const uint8_t* coverage, glm::ivec2 size, glm::ivec2 offset);

  int PageSize() const { return _pageSize; }
  int PageCount() const { return static_cast<int>(_pages.size()); }
  size_t GlyphCount() const { return _glyphs.size(); }
  const Bitmap& PagePixels(int page) const { return _pages[page].pixels; }
  glm::vec2 WhiteUV() const;

  // The page's texture on `backend`, made or brought up to date first. Textures belong
  // to one back end; asking with another starts them afresh.
  TextureHandle Texture(RenderBackend& backend, int page);
  // Frees the textures on the back end they were made on (before that back end goes).
  void Release();
  // Forgets every glyph and page; the next pages are `pageSize` square.
  void Clear(int pageSize);

 private:
  struct Page {
    Bitmap pixels;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int dirtyTop = 0, dirtyBottom = 0;  // rows to upload, [top, bottom)
    TextureHandle texture = 0;
  };
  bool Place(Page& page, glm::ivec2 size, glm::ivec2& at);
  Page& NewPage();

  int _pageSize;
  std::vector<Page> _pages;
  std::unordered_map<uint64_t, Glyph> _glyphs;
  RenderBackend* _backend = nullptr;
};

}  // namespace engine
