/*
 * Keeps a list of finished text textures and searches it linearly by text, size, wrap width and
 * alignment. On a miss Get adds an entry and Build breaks the text into lines, renders them one by
 * one into a shared bitmap and uploads that. OnStage counts frames and drops entries left unused
 * too long.
 */
#include "engine/render/TextTextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

void TextTextureCache::SetRasterizer(TextRasterizer* rasterizer) {
  // Old textures show the old rasterizer's glyphs, so a change drops them; setting the same one
  // again keeps the cache.
  if (rasterizer == _rasterizer) return;
  Release();
  _rasterizer = rasterizer;
}

void TextTextureCache::Release() {
  if (_backend) {
    for (Entry& e : _entries) _backend->DestroyTexture(e.block.texture);
  }
  _entries.clear();
  _backend = nullptr;
}

void TextTextureCache::OnStage(FrameStage stage) {
  if (stage != FrameStage::Render) return;
  ++_frame;
  for (size_t i = 0; i < _entries.size();) {
    if (_frame - _entries[i].lastUsed > KeepFrames) {
      if (_backend) _backend->DestroyTexture(_entries[i].block.texture);
      // The last entry fills the gap, so i stays put to check it next.
      _entries[i] = std::move(_entries.back());
      _entries.pop_back();
    } else {
      ++i;
    }
  }
}

const TextTextureCache::Block* TextTextureCache::Get(RenderBackend& backend, std::string_view text,
                                                     int pixelSize, int wrapWidth,
                                                     float lineAlign) {
  if (!_rasterizer || text.empty() || pixelSize <= 0) return nullptr;
  // Textures belong to one back end; a new one starts the cache afresh.
  if (_backend != &backend) {
    _entries.clear();
    _backend = &backend;
  }
  if (wrapWidth < 0) wrapWidth = 0;
  for (Entry& e : _entries) {
    if (e.pixelSize == pixelSize && e.wrapWidth == wrapWidth && e.lineAlign == lineAlign &&
        e.text == text) {
      e.lastUsed = _frame;
      return e.block.size.x > 0 ? &e.block : nullptr;
    }
  }
  Entry& e = _entries.emplace_back();
  e.text.assign(text);
  e.pixelSize = pixelSize;
  e.wrapWidth = wrapWidth;
  e.lineAlign = lineAlign;
  e.lastUsed = _frame;
  // A failure is kept as an empty entry, so it is not retried (and logged) every frame.
  if (!Build(backend, e)) return nullptr;
  // This points into _entries, so it holds only until an entry is added, moved or dropped.
  return &e.block;
}

void TextTextureCache::BreakLines(TextRasterizer& r, std::string_view text, int pixelSize,
                                  int wrapWidth, std::vector<std::string>& lines) {
  lines.clear();
  size_t start = 0;
  // The <= lets a closing newline count: "a\n" gives "a" and an empty line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    size_t i = 0;
    while (i <= paragraph.size()) {
      size_t sp = paragraph.find(' ', i);
      std::string_view word =
          paragraph.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word on an empty line is taken unmeasured, so a word that is too wide still moves the
      // loop on.
      if (wrapWidth > 0 && !line.empty() && r.MeasureText(candidate, pixelSize).x > wrapWidth) {
        lines.push_back(std::move(line));
        line.assign(word);
      } else {
        line = std::move(candidate);
      }
      if (sp == std::string_view::npos) break;
      i = sp + 1;
    }
    lines.push_back(std::move(line));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

bool TextTextureCache::Build(RenderBackend& backend, Entry& e) {
  ++_rasterized;
  BreakLines(*_rasterizer, e.text, e.pixelSize, e.wrapWidth, _lines);
  const int lineHeight = std::max(_rasterizer->LineHeight(e.pixelSize), 1);
  int width = 0;
  for (const std::string& l : _lines)
    width = std::max(width, _rasterizer->MeasureText(l, e.pixelSize).x);
  const int height = lineHeight * static_cast<int>(_lines.size());
  // Text made of newlines alone has no width and counts as a failure.
  if (width <= 0 || height <= 0) return false;
  _block.Resize(width, height);
  // Clear texels are white rather than black, so filtering at glyph edges does not darken them.
  for (size_t i = 0; i < _block.Pixels().size(); i += 4) {
    _block.Pixels()[i] = _block.Pixels()[i + 1] = _block.Pixels()[i + 2] = 255;
    _block.Pixels()[i + 3] = 0;
  }
  std::string error;
  for (size_t n = 0; n < _lines.size(); ++n) {
    if (_lines[n].empty()) continue;
    if (!_rasterizer->RenderText(_lines[n], e.pixelSize, _line, error)) {
      Log::Info("text '" + e.text + "': " + error);
      return false;
    }
    // A 60 pixel line in a 100 pixel block starts at 0, 20 or 40 for alignments 0, 0.5 and 1.
    const int x0 = static_cast<int>(std::lround((width - _line.Width()) * e.lineAlign));
    const int y0 = static_cast<int>(n) * lineHeight;
    for (int y = 0; y < _line.Height() && y0 + y < height; ++y) {
      for (int x = 0; x < _line.Width() && x0 + x < width; ++x) {
        if (x0 + x < 0) continue;
        _block.Set(x0 + x, y0 + y, _line.At(x, y));
      }
    }
  }
  e.block.texture = backend.CreateTexture(_block);
  e.block.size = {width, height};
  return true;
}

}  // namespace engine
