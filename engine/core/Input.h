#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key : uint16_t {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Minus,
  Equals,
  Comma,
  Period,
  Slash,
  BackQuote,
  Count
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// One event as a host queued it: what a recording keeps and a replay queues again.
struct InputEvent {
  enum class Kind { Move, Down, Up, Touch, Key, Text };
  Kind kind = Kind::Move;
  glm::vec2 position{0.0f};
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  engine::Key key{};
  bool down = false;
  std::string text;
};

// Input of one frame. The host queues what happened between frames; the world latches
// it at frame step 1, so every component sees the same input during a frame.
// Positions are pixels with the origin at the bottom left.
class Input {
 public:
  // Host side.
  void QueuePointerMove(glm::vec2 position);
  void QueuePointerDown(glm::vec2 position);
  void QueuePointerUp(glm::vec2 position);
  void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
  void QueueKey(Key key, bool down);
  void QueueText(const std::string& utf8);
  void Queue(const InputEvent& event);
  void Latch();
  // Sees every event as the frame latches it (null: nobody).
  void SetObserver(std::function<void(const InputEvent&)> observer) {
    _observer = std::move(observer);
  }

  // Game side. Button 0 is the primary pointer.
  bool GetMouseButtonDown(int button) const { return button == 0 && _downThisFrame; }
  bool GetMouseButton(int button) const { return button == 0 && _held; }
  bool GetMouseButtonUp(int button) const { return button == 0 && _upThisFrame; }
  glm::vec2 MousePosition() const { return _position; }
  int TouchCount() const { return static_cast<int>(_touches.size()); }
  const Touch& GetTouch(int i) const { return _touches.at(static_cast<size_t>(i)); }
  bool GetKeyDown(Key k) const { return Has(_keysDown, k); }
  bool GetKey(Key k) const { return Has(_keysHeld, k); }
  bool GetKeyUp(Key k) const { return Has(_keysUp, k); }
  const std::string& InputString() const { return _text; }
  bool AnyKeyDown() const { return _anyKeyDown; }

 private:
  struct Pending {
    enum Kind { Move, Down, Up, TouchEvent, KeyEvent } kind;
    glm::vec2 position;
    int finger;
    TouchPhase phase;
    Key key;
    bool down;
  };
  static bool Has(const std::vector<bool>& v, Key k) {
    auto i = static_cast<size_t>(k);
    return i < v.size() && v[i];
  }

  std::vector<Pending> _queue;
  std::function<void(const InputEvent&)> _observer;
  std::string _queuedText;
  glm::vec2 _position{0.0f};
  bool _downThisFrame = false, _upThisFrame = false, _held = false, _anyKeyDown = false;
  std::vector<Touch> _touches;
  std::vector<bool> _keysDown = std::vector<bool>(static_cast<size_t>(Key::Count));
  std::vector<bool> _keysHeld = std::vector<bool>(static_cast<size_t>(Key::Count));
  std::vector<bool> _keysUp = std::vector<bool>(static_cast<size_t>(Key::Count));
  std::string _text;
};

}  // namespace engine
