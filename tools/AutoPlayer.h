#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/board/Bottle.h"
#include "game/flow/Level.h"

namespace engine {
class World;
}

namespace tools {

// Plays the game unattended, through the same taps a person makes: a lesson's done control
// or skip area, a free bottle when a cell is free, and the play, continue and retry
// controls when they show. For soak runs
// and for tests that drive the real executable; it logs each level it starts playing and
// each state the interface enters, with the frame.
class AutoPlayer final : public engine::Component {
  ENGINE_COMPONENT(AutoPlayer)
 public:
  // The screen centre of the control on screen bound to the operation, if one is.
  static std::optional<glm::vec2> ControlPoint(engine::World& world, std::string_view operation);
  // Where on screen a tap lands on the bottle, if the main camera sees it.
  static std::optional<glm::vec2> BottlePoint(engine::World& world, const game::Bottle& bottle);
  // The screen centre of the win screen's continue control or the lose screen's retry
  // control, when one is showing.
  static std::optional<glm::vec2> EndScreenControlPoint(engine::World& world);
  // The control a person presses on the screen showing between levels (play, continue,
  // retry), when one is showing.
  static std::optional<glm::vec2> ScreenControlPoint(engine::World& world);
  // Where a lesson wants the next press: the control its hand points at, its own "done"
  // control, else its skip area; none outside a lesson.
  static std::optional<glm::vec2> TutorialPoint(engine::World& world);
  // Seconds between two taps, in unscaled time.
  void SetInterval(float seconds) { _interval = seconds; }

 protected:
  void Update() override;

 private:
  bool TapTutorial();
  bool TapBottle(game::Level& level);
  bool TapControl();
  void TapScreen(glm::vec2 point);

  float _interval = 0.15f;
  float _settle = 0.5f;
  float _wait = 0;
  engine::Ref<game::Level> _announced;
  game::UIState _state = game::UIState::Start;
};

}  // namespace tools
