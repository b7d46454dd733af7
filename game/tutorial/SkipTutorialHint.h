#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/PointerHandlers.h"
#include "game/tutorial/Tutorial.h"

namespace game {

// A press anywhere on this area moves the tutorial on to its next stage.
class SkipTutorialHint final : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(SkipTutorialHint)
 public:
  void OnPointerDown(engine::PointerEventData& e) override {
    if (_tutorial) _tutorial->ProgressStage();
  }
  void Visit(engine::Fields& f) override { f("_tutorial", _tutorial); }

 private:
  engine::Ref<Tutorial> _tutorial;
};

}  // namespace game
