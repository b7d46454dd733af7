#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/data/UIState.h"
#include "game/flow/UIElement.h"

namespace game {

// The panels visible in one UI state, in the order they are shown.
struct UIStateViewData {
  std::string title;  // authoring label, the state's name
  UIState uIState = UIState::Start;
  std::vector<engine::Ref<UIElement>> activeElements;

  void Visit(engine::Fields& f) {
    f("title", title);
    f("uIState", uIState);
    f("activeElements", activeElements);
  }
};

}  // namespace game
