/*
 * Collects host events in a queue and turns them into one frame's input state when Latch runs.
 * Latch first shows the queued events to the observer, then clears the last frame's one-frame
 * flags, and finally replays the queue in arrival order. Held keys, the held pointer and the
 * position carry over between frames.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::QueuePointerMove(glm::vec2 p) {
  _queue.push_back({Pending::Move, p, 0, {}, {}, {}});
}
void Input::QueuePointerDown(glm::vec2 p) {
  _queue.push_back({Pending::Down, p, 0, {}, {}, {}});
}
void Input::QueuePointerUp(glm::vec2 p) {
  _queue.push_back({Pending::Up, p, 0, {}, {}, {}});
}
void Input::QueueTouch(int finger, TouchPhase phase, glm::vec2 p) {
  _queue.push_back({Pending::TouchEvent, p, finger, phase, {}, {}});
}
void Input::QueueKey(Key key, bool down) {
  _queue.push_back({Pending::KeyEvent, {}, 0, {}, key, down});
}
void Input::QueueText(const std::string& utf8) {
  _queuedText += utf8;
}

void Input::Queue(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Move:
      QueuePointerMove(e.position);
      break;
    case InputEvent::Kind::Down:
      QueuePointerDown(e.position);
      break;
    case InputEvent::Kind::Up:
      QueuePointerUp(e.position);
      break;
    case InputEvent::Kind::Touch:
      QueueTouch(e.finger, e.phase, e.position);
      break;
    case InputEvent::Kind::Key:
      QueueKey(e.key, e.down);
      break;
    case InputEvent::Kind::Text:
      QueueText(e.text);
      break;
  }
}

void Input::Latch() {
  if (_observer) {
    // Indexed by Pending::Kind, so the order here must match that enum. The observer must not
    // queue pointer, touch or key events, because growing _queue would invalidate the loop below.
    static constexpr InputEvent::Kind kKinds[] = {InputEvent::Kind::Move, InputEvent::Kind::Down,
                                                  InputEvent::Kind::Up, InputEvent::Kind::Touch,
                                                  InputEvent::Kind::Key};
    for (const Pending& e : _queue) {
      InputEvent seen;
      seen.kind = kKinds[e.kind];
      seen.position = e.position;
      seen.finger = e.finger;
      seen.phase = e.phase;
      seen.key = e.key;
      seen.down = e.down;
      _observer(seen);
    }
    // All text queued since the last latch is reported as one event after the others, so its order
    // relative to key events is not kept.
    if (!_queuedText.empty()) {
      InputEvent text;
      text.kind = InputEvent::Kind::Text;
      text.text = _queuedText;
      _observer(text);
    }
  }
  _downThisFrame = _upThisFrame = _anyKeyDown = false;
  std::fill(_keysDown.begin(), _keysDown.end(), false);
  std::fill(_keysUp.begin(), _keysUp.end(), false);
  // Touches that ended last frame are gone; the rest are stationary until they move.
  std::erase_if(_touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : _touches) t.phase = TouchPhase::Stationary;

  for (const Pending& e : _queue) {
    switch (e.kind) {
      case Pending::Move:
        _position = e.position;
        break;
      case Pending::Down:
        _position = e.position;
        // Down and up are separate flags, so a press and release queued within one frame reports
        // both, with _held ending false.
        _downThisFrame = _held = true;
        break;
      case Pending::Up:
        _position = e.position;
        _upThisFrame = true;
        _held = false;
        break;
      case Pending::TouchEvent: {
        auto it = std::find_if(_touches.begin(), _touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.finger; });
        // An unknown finger is added with whatever phase arrived, even if that isn't Began.
        if (it == _touches.end()) {
          _touches.push_back({e.finger, e.position, e.phase});
        } else {
          // A touch that began this frame keeps Began so nobody misses it.
          if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended ||
              e.phase == TouchPhase::Canceled) {
            it->phase = e.phase;
          }
          it->position = e.position;
        }
        break;
      }
      case Pending::KeyEvent: {
        auto i = static_cast<size_t>(e.key);
        if (i >= _keysHeld.size()) break;
        if (e.down) {
          // Only a change from released to held counts as a press, so repeated down events for a
          // held key don't set _keysDown again.
          if (!_keysHeld[i]) _keysDown[i] = _anyKeyDown = true;
          _keysHeld[i] = true;
        } else {
          if (_keysHeld[i]) _keysUp[i] = true;
          _keysHeld[i] = false;
        }
        break;
      }
    }
  }
  _queue.clear();
  // Text lasts one frame: the swap publishes the new text, and the clear drops the previous
  // frame's, which the swap left in _queuedText.
  _text.swap(_queuedText);
  _queuedText.clear();
}

}  // namespace engine
