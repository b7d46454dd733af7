#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/data/Fields.h"
#include "game/common/AuthoredEventExtensions.h"
#include "game/common/KeyNames.h"

namespace game {

// A table of keys for recording sessions: each key pressed fires its authored event.
class CustomHotkeys final : public engine::Component {
  ENGINE_COMPONENT(CustomHotkeys)
 public:
  struct HotkeyToAction {
    engine::Key Key = engine::Key::None;
    AuthoredEvent Action;
    void Visit(engine::Fields& f) {
      f("Key", Key);
      f("Action", Action);
    }
  };

  void Visit(engine::Fields& f) override { f("_actions", _actions); }

 protected:
  void Update() override;

 private:
  std::vector<HotkeyToAction> _actions;
};

}  // namespace game
