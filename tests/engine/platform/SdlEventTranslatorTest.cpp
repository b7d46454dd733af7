/*
 * Feeds hand-built SDL events through a translator into an Input and checks what one frame then
 * reports. The translator and the Input live together in a fixture, so finger numbers and the
 * pointer position carry over from one send to the next. Latch() ends a frame, so input state is
 * checked after it, while the screenshot and quit flags come straight from Translate's return
 * value.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/core/Input.h"
#include "engine/platform/SdlEventTranslator.h"

using engine::Input;
using engine::Key;
using engine::SdlEventTranslator;
using engine::TouchPhase;

namespace {

// SDL_Event is a union, so only the member that matches the type may be filled. Passing
// SDL_TOUCH_MOUSEID as `which` marks the event as one SDL made from a finger.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
  }
  return e;
}

// Finger coordinates are fractions of the window from its top left, not points as in Mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

// A 270×480 point window drawn at 540×960 pixels (high DPI).
struct Fixture {
  SdlEventTranslator t;
  Input input;
  Fixture() { t.SetSizes({270, 480}, {540, 960}); }
  void Send(const SDL_Event& e) { t.Translate(e, input); }
};

TEST(SdlEventTranslatorTest, MouseIsPrimaryPointerAndTouchZeroInPixelsFromTheBottom) {
  Fixture f;
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0));
  f.input.Latch();
  EXPECT_TRUE(f.input.GetMouseButtonDown(0));
  // Twice the points, with y flipped: 10 * 2 = 20, and 960 - 0 * 2 = 960 for the top edge.
  EXPECT_EQ(f.input.MousePosition(), glm::vec2(20, 960));
  ASSERT_EQ(f.input.TouchCount(), 1);
  EXPECT_EQ(f.input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Began);

  f.Send(Mouse(SDL_MOUSEMOTION, 100, 240));
  f.input.Latch();
  EXPECT_EQ(f.input.MousePosition(), glm::vec2(200, 480));
  EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Moved);

  f.Send(Mouse(SDL_MOUSEBUTTONUP, 100, 480));
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT));  // not the primary button
  f.input.Latch();
  EXPECT_TRUE(f.input.GetMouseButtonUp(0));
  EXPECT_FALSE(f.input.GetMouseButtonDown(0));
  // Still the release point (100, 480); the right press at (5, 5) would have given (10, 950).
  EXPECT_EQ(f.input.MousePosition(), glm::vec2(200, 0));
  EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Ended);
}

// Fingers are touches numbered from 1, reused once lifted; SDL's mouse events made from a
// finger move the pointer without adding a second touch.
TEST(SdlEventTranslatorTest, FingersAreTouchesAndNotCountedTwice) {
  Fixture f;
  f.Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
  // The same spot as the finger: 0.25 * 270 is about 67 and 0.75 * 480 is 360.
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, 67, 360, SDL_TOUCH_MOUSEID));
  f.Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  f.input.Latch();
  ASSERT_EQ(f.input.TouchCount(), 2);
  EXPECT_EQ(f.input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(f.input.GetTouch(0).position, glm::vec2(135, 240));
  EXPECT_EQ(f.input.GetTouch(1).fingerId, 2);
  EXPECT_TRUE(f.input.GetMouseButtonDown(0));

  f.Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
  f.Send(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f));  // never went down: ignored
  f.input.Latch();
  // A lifted finger stays listed for one frame as Ended, and the stray motion adds nothing.
  EXPECT_EQ(f.input.TouchCount(), 2);
  EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Ended);
  f.Send(Finger(SDL_FINGERDOWN, 555, 0.0f, 1.0f));
  f.input.Latch();
  // The ended touch is gone and finger 2 has moved up to index 0, so index and finger number no
  // longer agree.
  ASSERT_EQ(f.input.TouchCount(), 2);
  EXPECT_EQ(f.input.GetTouch(1).fingerId, 1);  // the freed number again
  EXPECT_EQ(f.input.GetTouch(1).position, glm::vec2(0, 0));
}

TEST(SdlEventTranslatorTest, KeysTextQuitAndTheScreenshotKey) {
  Fixture f;
  f.Send(KeyEvent(SDL_KEYDOWN, SDLK_p));
  f.Send(KeyEvent(SDL_KEYDOWN, SDLK_p, 1));  // auto-repeat is not a new press
  f.Send(KeyEvent(SDL_KEYDOWN, SDLK_9));
  f.Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  f.Send(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK));  // unknown: dropped
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "é!");
  f.Send(text);
  EXPECT_TRUE(f.t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F12), f.input).screenshot);
  EXPECT_FALSE(f.t.Translate(KeyEvent(SDL_KEYUP, SDLK_F12), f.input).screenshot);
  f.input.Latch();
  EXPECT_TRUE(f.input.GetKeyDown(Key::P));
  EXPECT_TRUE(f.input.GetKeyDown(Key::Alpha9));
  EXPECT_TRUE(f.input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(f.input.GetKeyUp(Key::F12));
  EXPECT_EQ(f.input.InputString(), "é!");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(f.t.Translate(quit, f.input).quit);
}

}  // namespace
