/*
 * Queues page mouse and finger events as touches and pointer events, holding back a release that
 * arrives in the same frame as its press. Mouse and Finger queue presses and moves at once; a
 * release either goes straight to Lift or waits in _held until FrameDone. The host therefore has
 * to call FrameDone after each world step, or quick taps would never end.
 */
#include "engine/platform/web/BrowserInput.h"

#include "engine/core/Input.h"

namespace engine {

void BrowserInput::SetSizes(glm::vec2 css, glm::ivec2 pixels) {
  _pixels = glm::max(pixels, glm::ivec2(1));
  _scale = glm::vec2(_pixels) / glm::max(css, glm::vec2(1.0f));
}

glm::vec2 BrowserInput::ToPixels(glm::vec2 css) const {
  return {css.x * _scale.x, float(_pixels.y) - css.y * _scale.y};
}

void BrowserInput::FrameDone(Input& input) {
  _pressedThisFrame.fill(false);
  // The step has already run, so what is queued here is read by the next one.
  for (const Release& r : _held) Lift(r, input);
  _held.clear();
}

void BrowserInput::Lift(const Release& r, Input& input) {
  input.QueueTouch(r.touch, r.canceled ? TouchPhase::Canceled : TouchPhase::Ended, r.position);
  if (r.touch == 0) {
    _mouseHeld = false;
    input.QueuePointerUp(r.position);
    return;
  }
  // The number is freed only now, so a finger whose release is held back still keeps it from a new
  // finger in the same frame.
  _fingers.Release(r.touch);
  if (r.touch == _primary) {
    _primary = -1;
    input.QueuePointerUp(r.position);
  }
}

void BrowserInput::Mouse(Phase phase, glm::vec2 css, Input& input) {
  const glm::vec2 p = ToPixels(css);
  switch (phase) {
    case Phase::Down:
      // A down while the mouse is already held would begin touch 0 twice.
      if (_mouseHeld) return;
      _mouseHeld = true;
      _pressedThisFrame[0] = true;
      input.QueuePointerDown(p);
      input.QueueTouch(0, TouchPhase::Began, p);
      break;
    case Phase::Move:
      input.QueuePointerMove(p);
      if (_mouseHeld) input.QueueTouch(0, TouchPhase::Moved, p);
      break;
    case Phase::Up:
    case Phase::Cancel: {
      if (!_mouseHeld) return;
      const Release r{0, phase == Phase::Cancel, p};
      _pressedThisFrame[0] ? _held.push_back(r) : Lift(r, input);
      break;
    }
  }
}

void BrowserInput::Finger(Phase phase, int64_t id, glm::vec2 css, Input& input) {
  // This must be worked out before Slot claims a number, since the claim itself makes AnyDown
  // true.
  const bool firstDown = phase == Phase::Down && !_fingers.AnyDown() && !_mouseHeld;
  const int slot = _fingers.Slot(id, phase == Phase::Down);
  if (slot < 0) return;
  const glm::vec2 p = ToPixels(css);
  switch (phase) {
    case Phase::Down:
      _pressedThisFrame[static_cast<size_t>(slot)] = true;
      input.QueueTouch(slot, TouchPhase::Began, p);
      if (firstDown) {
        _primary = slot;
        input.QueuePointerDown(p);
      }
      break;
    case Phase::Move:
      input.QueueTouch(slot, TouchPhase::Moved, p);
      if (slot == _primary) input.QueuePointerMove(p);
      break;
    case Phase::Up:
    case Phase::Cancel: {
      // For a tap within one frame, Began is queued now and Ended waits for FrameDone; a finger
      // pressed in an earlier frame is lifted at once.
      const Release r{slot, phase == Phase::Cancel, p};
      _pressedThisFrame[static_cast<size_t>(slot)] ? _held.push_back(r) : Lift(r, input);
      break;
    }
  }
}

}  // namespace engine
