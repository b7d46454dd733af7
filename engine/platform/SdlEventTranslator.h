#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/platform/FingerSlots.h"

union SDL_Event;

namespace engine {

class Input;

// Turns SDL events into the world's input: the mouse is the primary pointer and touch 0,
// fingers are touches 1 and up (and move the primary pointer through SDL's own mouse
// events), keys and text pass through. Window points become drawable pixels from the
// bottom left.
class SdlEventTranslator {
 public:
  struct Result {
    bool quit = false;
    bool screenshot = false;  // F12 went down
  };
  // Window size in points and drawable size in pixels, for the coordinate change.
  void SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
  Result Translate(const SDL_Event& e, Input& input);

 private:
  glm::vec2 ToPixels(int x, int y) const;

  glm::vec2 _scale{1.0f};
  glm::ivec2 _pixels{1, 1};
  FingerSlots _fingers;
};

}  // namespace engine
