#include "engine/render/TextureMips.h"

#include <algorithm>

namespace engine {

void TextureMips::Halve(std::vector<uint8_t>& rgba, int& w, int& h) {
  const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
  // Writes go to texels already read: (x, y) reads from (2x, 2y) on, never behind it.
  for (int y = 0; y < nh; ++y) {
    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) { return rgba[(static_cast<size_t>(py) * w + px) * 4 + c]; };
        const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
        rgba[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  w = nw;
  h = nh;
  rgba.resize(static_cast<size_t>(w) * h * 4);
}

}  // namespace engine
