/*
 * Packs glyph coverage into page bitmaps and brings their textures up to date on request. Each
 * frame starts with BeginFrame; a glyph is then looked up with Find, added with Add when that
 * gives null, and drawn with the page's Texture. Add widens a page's range of changed rows and
 * Texture uploads and clears it. Glyph pointers last until their page is emptied or the atlas
 * restarts or is cleared.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {

// Empty texels kept around every glyph so filtering never picks up a neighbour.
constexpr int kGutter = 1;
constexpr int kWhite = 4;

}  // namespace

void GlyphAtlas::BeginFrame() {
  ++_frame;
  if (PageCount() <= MaxPages) return;
  // Release comes first because the texture handles are stored in the pages about to go.
  Release();
  _pages.clear();
  _glyphs.clear();
  _current = -1;
  ++_restarts;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(uint64_t key) {
  auto it = _glyphs.find(key);
  if (it == _glyphs.end()) return nullptr;
  // A glyph without size names page 0 but lies on none, and there may be no page at all to index.
  if (it->second.size.x > 0) _pages[it->second.page].lastUse = _frame;
  return &it->second;
}

// Clear coverage but for the white corner, every row to upload again.
void GlyphAtlas::Empty(Page& p) {
  if (p.pixels.Width() != _pageSize) p.pixels.Resize(_pageSize, _pageSize);
  auto& px = p.pixels.Pixels();
  // Colour is white even where alpha is 0, so filtering at a glyph's edge does not blend in a dark
  // fringe.
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255, px[i + 3] = 0;
  for (int y = 0; y < kWhite; ++y)
    for (int x = 0; x < kWhite; ++x) p.pixels.Set(x, y, {255, 255, 255, 255});
  p.shelfX = kWhite + kGutter;
  p.shelfY = 0;
  p.shelfHeight = kWhite;
  p.dirtyTop = 0;
  p.dirtyBottom = _pageSize;
}

int GlyphAtlas::FreshPage() {
  int oldest = -1;
  if (PageCount() >= MaxPages) {
    for (int i = 0; i < PageCount(); ++i) {
      // Pages used this frame are passed over. In frame 10, with last uses 7, 10 and 5, the page
      // last used in 5 is chosen; if all were 10, a page is appended.
      if (_pages[i].lastUse < _frame && (oldest < 0 || _pages[i].lastUse < _pages[oldest].lastUse))
        oldest = i;
    }
  }
  if (oldest < 0) {
    Empty(_pages.emplace_back());
    return PageCount() - 1;
  }
  // Dropping these entries makes Find return null for them, so no one draws from the overwritten
  // texels.
  std::erase_if(_glyphs,
                [&](const auto& g) { return g.second.size.x > 0 && g.second.page == oldest; });
  Empty(_pages[oldest]);
  ++_reused;
  return oldest;
}

glm::vec2 GlyphAtlas::WhiteUV() const {
  // The middle of the white block, where filtering meets only white texels. On a 1024 page that is
  // 2 / 1024 from the left and top.
  const float c = kWhite * 0.5f / static_cast<float>(_pageSize);
  return {c, 1 - c};
}

bool GlyphAtlas::Place(Page& p, glm::ivec2 size, glm::ivec2& at) {
  const glm::ivec2 need = size + kGutter;
  // On a 1024 page, a glyph 20 wide at x 1010 needs 1031, so it opens a new shelf below the
  // tallest glyph of this one.
  if (p.shelfX + need.x > _pageSize) {
    p.shelfY += p.shelfHeight + kGutter;
    p.shelfX = 0;
    p.shelfHeight = 0;
  }
  if (p.shelfY + need.y > _pageSize) return false;
  at = {p.shelfX, p.shelfY};
  p.shelfX += need.x;
  p.shelfHeight = std::max(p.shelfHeight, size.y);
  return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Add(uint64_t key, const uint8_t* coverage, glm::ivec2 size,
                                         glm::ivec2 offset) {
  // What cannot be placed is kept as an empty glyph, so it is not tried every frame.
  Glyph none;
  if (size.x <= 0 || size.y <= 0) return &_glyphs.emplace(key, none).first->second;
  if (size.x + kGutter > _pageSize || size.y + kGutter > _pageSize) {
    none.dropped = true;
    return &_glyphs.emplace(key, none).first->second;
  }
  glm::ivec2 at;
  if (_current < 0 || !Place(_pages[_current], size, at)) {
    _current = FreshPage();
    Place(_pages[_current], size, at);  // an empty page holds any glyph that fits a page
  }
  Page& p = _pages[_current];
  p.lastUse = _frame;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      p.pixels.Pixels()[(static_cast<size_t>(at.y + y) * _pageSize + at.x + x) * 4 + 3] =
          coverage[y * size.x + x];
  // An empty range moves to the glyph first. After an upload leaves [0, 0), a glyph 20 high at row
  // 300 gives [300, 320), not [0, 320).
  if (p.dirtyTop >= p.dirtyBottom) p.dirtyTop = p.dirtyBottom = at.y;
  p.dirtyTop = std::min(p.dirtyTop, at.y);
  p.dirtyBottom = std::max(p.dirtyBottom, at.y + size.y);
  Glyph g;
  g.page = _current;
  g.size = size;
  g.offset = offset;
  const float s = static_cast<float>(_pageSize);
  // Rows run down and v runs up, so the glyph's bottom row gives the smaller v.
  g.uvMin = {at.x / s, 1 - (at.y + size.y) / s};
  g.uvMax = {(at.x + size.x) / s, 1 - at.y / s};
  return &_glyphs.emplace(key, g).first->second;
}

TextureHandle GlyphAtlas::Texture(RenderBackend& backend, int page) {
  // Old textures are destroyed on the back end that made them before the new one is adopted; their
  // zeroed handles then force a full creation.
  if (_backend != &backend) {
    Release();
    _backend = &backend;
  }
  Page& p = _pages[page];
  if (!p.texture) {
    p.texture = backend.CreateAtlasTexture(p.pixels);
    p.dirtyTop = p.dirtyBottom = 0;
  } else if (p.dirtyTop < p.dirtyBottom) {
    backend.UpdateTextureRows(p.texture, p.pixels, p.dirtyTop, p.dirtyBottom);
    p.dirtyTop = p.dirtyBottom = 0;
  }
  return p.texture;
}

void GlyphAtlas::Release() {
  for (Page& p : _pages) {
    if (_backend && p.texture) _backend->DestroyTexture(p.texture);
    p.texture = 0;
  }
  _backend = nullptr;
}

void GlyphAtlas::Clear(int pageSize) {
  Release();
  _pages.clear();
  _glyphs.clear();
  _current = -1;
  _reused = 0;
  _restarts = 0;
  _pageSize = pageSize;
}

}  // namespace engine
