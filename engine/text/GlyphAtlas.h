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
//
// There are at most MaxPages pages. When they are full, the page least recently drawn
// from is emptied and filled again; its glyphs are made afresh when next asked for. A
// page drawn from in the current frame is never emptied (quads on it may still be waiting
// to draw), so a frame that draws from every full page gets one more. Its glyphs are
// scattered over old pages rather than many: the next frame starts the atlas afresh, and
// only what is still shown is made again, packed together.
class GlyphAtlas {
 public:
  static constexpr int DefaultPageSize = 1024;
  static constexpr int MaxPages = 8;

  struct Glyph {
    int page = 0;
    glm::ivec2 size{0}, offset{0};  // pixels; offset from the pen on the baseline, y down
    glm::vec2 uvMin{0}, uvMax{0};   // v up, as textures sample
    bool dropped = false;           // had ink but is larger than a page
  };

  explicit GlyphAtlas(int pageSize = DefaultPageSize) : _pageSize(pageSize) {}
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Starts a frame: pages drawn from before it may be emptied for new glyphs; past the
  // bound, every page is.
  void BeginFrame();
  // The glyph if it is on a page, which then counts as drawn from this frame.
  const Glyph* Find(uint64_t key);
  // Copies a coverage image in. A glyph of no size comes back when the image is empty or
  // larger than a page (then marked dropped).
  const Glyph* Add(uint64_t key, const uint8_t* coverage, glm::ivec2 size, glm::ivec2 offset);

  int PageSize() const { return _pageSize; }
  int PageCount() const { return static_cast<int>(_pages.size()); }
  size_t GlyphCount() const { return _glyphs.size(); }
  // Pages emptied to make room so far.
  int PagesReused() const { return _reused; }
  // Times the atlas went past its bound and started afresh.
  int Restarts() const { return _restarts; }
  // The pages' pixels kept in memory; their textures take as much again on the GPU.
  size_t Bytes() const { return _pages.size() * _pageSize * _pageSize * 4; }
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
    int64_t lastUse = -1;               // frame last drawn from
    TextureHandle texture = 0;
  };
  bool Place(Page& page, glm::ivec2 size, glm::ivec2& at);
  void Empty(Page& page);
  // A page with room to start a shelf: a new one, or the least recently used emptied.
  int FreshPage();

  int _pageSize;
  std::vector<Page> _pages;
  int _current = -1;  // the page being filled
  std::unordered_map<uint64_t, Glyph> _glyphs;
  int64_t _frame = 0;
  int _reused = 0;
  int _restarts = 0;
  RenderBackend* _backend = nullptr;
};

}  // namespace engine
