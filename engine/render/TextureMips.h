#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Mipmap levels made on the CPU, so no driver work stands between loading and the first
// frame.
class TextureMips {
 public:
  // Replaces RGBA8 pixels `w` × `h` by the next level down (each side halved, at least 1),
  // each texel the mean of the two-by-two block it covers.
  static void Halve(std::vector<uint8_t>& rgba, int& w, int& h);
};

}  // namespace engine
