/*
 * Draws and measures text with SDL_ttf from a single font file. Open finds the file, starts the
 * library and tries one size; after that the drawing and measuring methods get their font from
 * FontAt, which opens each pixel size once and keeps it until the destructor. They also share one
 * scratch string for the text.
 */
#include "engine/platform/TtfTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> TtfTextRasterizer::LocateFont(const fs::path& contentRoot,
                                                      std::string& lookedIn) {
  std::vector<fs::path> candidates;
  // The order is the precedence: a set, non-empty variable is tried first, then the content
  // folder, then the system's copy.
  if (const char* env = std::getenv("BOTTLELIFT_FONT"); env && *env) candidates.emplace_back(env);
  candidates.push_back(contentRoot / "Fonts" / "DejaVuSans-Bold.ttf");
  candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  lookedIn.clear();
  std::error_code ec;
  for (const auto& c : candidates) {
    // With the error code, a path that cannot be examined counts as not found and the search goes
    // on instead of throwing.
    if (fs::is_regular_file(c, ec)) return c;
    lookedIn += (lookedIn.empty() ? "" : ", ") + c.string();
  }
  return std::nullopt;
}

std::unique_ptr<TtfTextRasterizer> TtfTextRasterizer::Open(const fs::path& contentRoot,
                                                           std::string& error) {
  std::string looked;
  auto file = LocateFont(contentRoot, looked);
  if (!file) {
    error = "DejaVu Sans Bold not found (looked in " + looked +
            "); install the Debian package fonts-dejavu-core";
    return nullptr;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<TtfTextRasterizer> r(new TtfTextRasterizer(*file));
  // Opening one size now makes an unusable font file fail here and not at the first drawn text.
  // The size stays in the cache.
  if (!r->FontAt(32)) {
    error = file->string() + ": cannot open font: " + TTF_GetError();
    return nullptr;
  }
  return r;
}

TtfTextRasterizer::~TtfTextRasterizer() {
  for (auto& [size, font] : _fonts) TTF_CloseFont(font);
}

TTF_Font* TtfTextRasterizer::FontAt(int pixelSize) {
  // Sizes outside 4 to 512 share the fonts at the ends: 600 and 512 give the same one. A failed
  // open is not stored, so the next call tries again. The cache owns the returned font.
  pixelSize = std::clamp(pixelSize, 4, 512);
  if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(_file.c_str(), pixelSize);
  if (f) _fonts.emplace(pixelSize, f);
  return f;
}

bool TtfTextRasterizer::RenderText(std::string_view utf8, int pixelSize, Bitmap& out,
                                   std::string& error) {
  // Emptied first, so empty text and failures both leave a 0x0 bitmap.
  out.Resize(0, 0);
  if (utf8.empty()) return true;
  TTF_Font* font = FontAt(pixelSize);
  if (!font) {
    error = _file.string() + ": cannot open font at " + std::to_string(pixelSize) + " px";
    return false;
  }
  // A string_view need not end in a zero byte, which SDL_ttf's C strings require.
  _scratch.assign(utf8);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, _scratch.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) {
    error = std::string("cannot draw text: ") + TTF_GetError();
    return false;
  }
  // On a little-endian machine this format lies in memory as R, G, B, A, which is why the loop
  // below reads alpha at byte 3 of each pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    error = std::string("cannot convert text pixels: ") + SDL_GetError();
    return false;
  }
  out.Resize(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are pitch bytes apart, which can be more than four times the width.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) out.Set(x, y, {255, 255, 255, row[x * 4 + 3]});
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

glm::ivec2 TtfTextRasterizer::MeasureText(std::string_view utf8, int pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  // Empty text has no width but keeps the font's height; a font that cannot be opened gives 0 by
  // 0.
  if (!font || utf8.empty()) return {0, font ? TTF_FontHeight(font) : 0};
  _scratch.assign(utf8);
  int w = 0, h = 0;
  TTF_SizeUTF8(font, _scratch.c_str(), &w, &h);
  return {w, h};
}

int TtfTextRasterizer::LineHeight(int pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  // The line skip is the advance from one line to the next, which may differ from the height of
  // the glyphs.
  return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace engine
