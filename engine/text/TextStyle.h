#pragma once
#include <string_view>

namespace engine {

// How a text is drawn into the atlas: font, size in pixels (the em), an outline this many
// pixels wide around the letters (0: none) and whether a soft shadow goes under them.
struct TextStyle {
  std::string_view font;
  int pixelSize = 0;
  int outline = 0;
  bool shadow = false;
};

}  // namespace engine
