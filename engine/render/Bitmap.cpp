/*
 * Keeps an image as one packed byte array, four bytes a pixel with no padding between rows, and
 * converts it to and from linear colours and PNG files. Offsets are computed from _width, so the
 * array must stay at _width * _height * 4 bytes, the size Resize gives it.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/data/OutputFile.h"

namespace engine {

void Bitmap::Resize(int width, int height) {
  _width = std::max(width, 0);
  _height = std::max(height, 0);
  // Old pixels are not kept: all become transparent black. Negative sizes count as 0.
  _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
}

glm::u8vec4 Bitmap::At(int x, int y) const {
  // x and y must lie inside the image. At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
  // 92.
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, glm::u8vec4 rgba) {
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  p[0] = rgba.r;
  p[1] = rgba.g;
  p[2] = rgba.b;
  p[3] = rgba.a;
}

void Bitmap::FlipRows() {
  const size_t row = static_cast<size_t>(_width) * 4;
  std::vector<uint8_t> tmp(row);
  // Stops halfway, or the rows would be swapped back; with 5 rows the middle one stays put.
  for (int y = 0; y < _height / 2; ++y) {
    uint8_t* a = &_pixels[y * row];
    uint8_t* b = &_pixels[(_height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

namespace {
float ToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}
float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
uint8_t Byte(float v) {
  // Rounds to nearest: linear 0.5 becomes about 0.735 in sRGB, stored as 188.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

glm::u8vec4 Bitmap::Encode(const Color& c) {
  // Alpha is only scaled, since the sRGB curve applies to colour channels alone.
  return {Byte(ToSrgb(c.r)), Byte(ToSrgb(c.g)), Byte(ToSrgb(c.b)), Byte(c.a)};
}

Color Bitmap::Decode(glm::u8vec4 p) {
  return {ToLinear(p.r / 255.0f), ToLinear(p.g / 255.0f), ToLinear(p.b / 255.0f), p.a / 255.0f};
}

bool Bitmap::LoadPng(const std::filesystem::path& file, std::string& error) {
  int w = 0, h = 0, n = 0;
  // The 4 forces RGBA whatever the file holds, so the data matches the size Resize sets for the
  // copy below.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!data) {
    error = file.string() + ": cannot read image (" + stbi_failure_reason() + ")";
    return false;
  }
  Resize(w, h);
  std::memcpy(_pixels.data(), data, _pixels.size());
  stbi_image_free(data);
  return true;
}

bool Bitmap::SavePng(const std::filesystem::path& file, std::string& error) const {
  if (Empty()) {
    error = file.string() + ": nothing to write, the image is empty";
    return false;
  }
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<size_t>(size));
  };
  // Encoded in memory first, so a failed encode never touches the file.
  if (!stbi_write_png_to_func(append, &png, _width, _height, 4, _pixels.data(), _width * 4)) {
    error = file.string() + ": cannot encode PNG";
    return false;
  }
  error = OutputFile::Write(file, png);
  return error.empty();
}

}  // namespace engine
