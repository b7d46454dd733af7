#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"

namespace engine {

// Turns a line of UTF-8 text into pixels: white, with the glyph coverage in alpha, so a
// text image tints it. The desktop host supplies one backed by the installed font.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // False (with a message) when the text cannot be drawn; empty text gives an empty image.
  virtual bool RenderText(std::string_view utf8, int pixelSize, Bitmap& out,
                          std::string& error) = 0;
  // Width and height in pixels the text would take.
  virtual glm::ivec2 MeasureText(std::string_view utf8, int pixelSize) = 0;
  virtual int LineHeight(int pixelSize) = 0;
};

}  // namespace engine
