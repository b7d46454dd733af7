/*
 * Feeds SDL events, one at a time, into the world's input queue and reports quit and screenshot
 * requests back to the caller. Mouse and finger positions are turned into drawable pixels with y
 * pointing up, using the sizes last given to SetSizes, so the sizes need refreshing when the
 * window changes. The finger table carries over from event to event and keeps each finger's touch
 * number the same from down to up.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/platform/SdlKeys.h"

namespace engine {

void SdlEventTranslator::SetSizes(glm::ivec2 points, glm::ivec2 pixels) {
  _pixels = glm::max(pixels, glm::ivec2(1));
  // For a 540x960 window with 1080x1920 pixels the scale is 2, so point (100, 200) becomes pixel
  // (200, 1920 - 400) = (200, 1520). The clamps to 1 avoid dividing by zero.
  _scale = glm::vec2(_pixels) / glm::vec2(glm::max(points, glm::ivec2(1)));
}

glm::vec2 SdlEventTranslator::ToPixels(int x, int y) const {
  return {x * _scale.x, _pixels.y - y * _scale.y};
}

SdlEventTranslator::Result SdlEventTranslator::Translate(const SDL_Event& e, Input& input) {
  Result r;
  switch (e.type) {
    case SDL_QUIT:
      r.quit = true;
      break;
    case SDL_MOUSEMOTION: {
      glm::vec2 p = ToPixels(e.motion.x, e.motion.y);
      input.QueuePointerMove(p);
      // Touch 0 moves only while the left button is held; plain hovering moves just the pointer.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        input.QueueTouch(0, TouchPhase::Moved, p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) break;
      glm::vec2 p = ToPixels(e.button.x, e.button.y);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      down ? input.QueuePointerDown(p) : input.QueuePointerUp(p);
      // Mouse events SDL makes from a finger are already a touch of their own.
      if (e.button.which != SDL_TOUCH_MOUSEID)
        input.QueueTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim a number. Moves and lifts of a finger that got none,
      // such as an eleventh, are dropped.
      int slot = _fingers.Slot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      // SDL gives finger positions as fractions of the window, so they scale by the pixel size and
      // not by _scale.
      glm::vec2 p(e.tfinger.x * _pixels.x, (1 - e.tfinger.y) * _pixels.y);
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      input.QueueTouch(slot, phase, p);
      if (e.type == SDL_FINGERUP) _fingers.Release(slot);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key repeats its down event; dropping repeats leaves one down and one up per press.
      if (e.key.repeat) break;
      Key k = SdlKeyToKey(e.key.keysym.sym);
      if (k == Key::None) break;
      input.QueueKey(k, e.type == SDL_KEYDOWN);
      r.screenshot = k == Key::F12 && e.type == SDL_KEYDOWN;
      break;
    }
    case SDL_TEXTINPUT:
      input.QueueText(e.text.text);
      break;
    default:
      break;
  }
  return r;
}

}  // namespace engine
