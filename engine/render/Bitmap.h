#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

// RGBA8 pixels, rows from the top, colour channels sRGB-encoded with straight alpha: what
// PNG files hold and what textures upload.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height) { Resize(width, height); }

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  void Resize(int width, int height);
  std::vector<uint8_t>& Pixels() { return _pixels; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }

  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 rgba);
  void FlipRows();

  // Linear colour to and from the stored encoding.
  static glm::u8vec4 Encode(const Color& linear);
  static Color Decode(glm::u8vec4 rgba);

  // False with a message naming the file on failure.
  bool LoadPng(const std::filesystem::path& file, std::string& error);
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

 private:
  int _width = 0, _height = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace engine
