/*
 * Builds a running game with the debug panel allowed or refused, and drives that panel as a user
 * would. Presses start from a visible label or an object path, are turned into a screen point by
 * `Centre`, and go in as taps or key events. The switch behind the panel is static, so it outlives
 * a world and is reset on destruction.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/data/DebugSwitches.h"
#include "game/debug/EzCheats.h"
#include "game/debug/EzCheatsWindow.h"
#include "tests/e2e/GameDriver.h"

namespace e2e_testing {

// Corners 0 and 2 are diagonal opposites, so their mean is the middle.
inline glm::vec2 Centre(engine::Object& o) {
  const auto corners = engine::RectTransform::Of(o)->WorldCorners();
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// The shipped game with the debug panel allowed, as `--cheats` does.
struct CheatGame : e2e_testing::GameWorld, e2e_testing::GameDriver {
  // Bases are built in order: the world first, then the comma expression sets the switch before
  // the driver is constructed.
  explicit CheatGame(int savedLevel, bool allowed = true, const ContentPatch& patch = {})
      : GameWorld(patch),
        GameDriver(world, (game::DebugSwitches::SetEnabledFromCommandLine(allowed), savedLevel)) {}
  ~CheatGame() { game::DebugSwitches::SetEnabledFromCommandLine(false); }

  game::EzCheats& Cheats() { return *game::EzCheats::Instance(); }
  game::DebugSwitches& Switches() { return w->System<game::DebugSwitches>(); }
  engine::Object& Panel() { return Cheats().GetObject(); }
  // A path that does not exist also gives false, so a misspelt one passes as hidden.
  bool Shows(const char* path) {
    engine::Transform* t = Panel().GetTransform().Find(path);
    return t && t->GetObject().ActiveInHierarchy();
  }
  void PressKey(engine::Key key) {
    w->GetInput().QueueKey(key, true);
    w.Step();
    w->GetInput().QueueKey(key, false);
    w.Step();
  }
  // The control on a page whose label reads `text`.
  engine::Object* Control(const std::string& text) {
    std::vector<engine::TextLabel*> labels;
    Panel().GetComponentsInChildren<engine::TextLabel>(labels);
    for (engine::TextLabel* label : labels) {
      if (label->Text() != text) continue;
      // The label usually sits below its control, so climb to the nearest Selectable ancestor.
      for (engine::Transform* t = &label->GetTransform(); t; t = t->Parent()) {
        engine::Object& o = t->GetObject();
        if (o.GetComponent<engine::Selectable>()) return &o;
      }
    }
    return nullptr;
  }
  bool Press(const std::string& text) {
    engine::Object* control = Control(text);
    if (!control) return false;
    w.Tap(Centre(*control));
    return true;
  }
  bool PressOnScreen(const char* path) {
    engine::Transform* t = Panel().GetTransform().Find(path);
    if (!t || !t->GetObject().ActiveInHierarchy()) return false;
    w.Tap(Centre(t->GetObject()));
    return true;
  }
  // The control found must carry a Toggle.
  bool IsOn(const std::string& text) {
    engine::Object* control = Control(text);
    return control && control->GetComponent<engine::Toggle>()->IsOn();
  }
  engine::Dropdown* LevelPicker() {
    return Panel().GetComponent<game::EzCheatsWindow>()->LevelSelectionDropdown();
  }
  void Open() {
    PressKey(engine::Key::F1);
    w.Step();  // the rows are laid out
  }
};

}  // namespace e2e_testing
