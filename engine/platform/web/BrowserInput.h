#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/FingerSlots.h"

namespace engine {

class Input;

// Turns a page's mouse and touch events into the world's input, as the desktop host does
// with SDL's: the mouse is the primary pointer and touch 0; fingers are touches 1 and up,
// and the first finger down (while no other is) also drives the primary pointer, so a tap
// reaches the game once whether it reads touches or the pointer. Positions come in CSS
// pixels from the canvas's top left and go out as drawable pixels from the bottom left.
// A press released before the frame that sees it (a quick tap) has its release held for
// the next frame, so every reader sees the press first.
class BrowserInput {
 public:
  enum class Phase { Down, Move, Up, Cancel };
  void SetSizes(glm::vec2 cssSize, glm::ivec2 pixels);
  glm::vec2 ToPixels(glm::vec2 css) const;
  // The host's call after each frame step: queues the releases held back from it, for the
  // next frame to see.
  void FrameDone(Input& input);
  // The left button only; others are the page's.
  void Mouse(Phase phase, glm::vec2 css, Input& input);
  void Finger(Phase phase, int64_t id, glm::vec2 css, Input& input);

 private:
  struct Release {
    int touch;  // 0 the mouse
    bool canceled;
    glm::vec2 position;
  };
  void Lift(const Release& r, Input& input);

  glm::vec2 _scale{1.0f};
  glm::ivec2 _pixels{1, 1};
  FingerSlots _fingers;
  int _primary = -1;  // the touch number that drives the pointer
  bool _mouseHeld = false;
  std::array<bool, FingerSlots::Count + 1> _pressedThisFrame{};  // by touch number
  std::vector<Release> _held;
};

}  // namespace engine
