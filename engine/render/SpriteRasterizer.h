#pragma once
#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace engine {

// Turns a sprite recipe into pixels on the CPU: anti-aliased shapes in the recipe colour
// with alpha coverage, so images and materials can tint them. Png sprites read their file
// from the content folder.
class SpriteRasterizer {
 public:
  // False (with a message naming the sprite and what is wrong) when the recipe cannot be
  // drawn; `out` then holds a visible magenta placeholder of the recipe size.
  static bool Rasterize(const Sprite& sprite, const std::filesystem::path& contentRoot, Bitmap& out,
                        std::string& error);
};

}  // namespace engine
