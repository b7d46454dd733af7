#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/TextLabel3D.h"

namespace game {

// Prints how many tapes are left on the line.
class TapesCounter final : public engine::Component {
  ENGINE_COMPONENT(TapesCounter)
 public:
  void UpdateCount(int count);
  void Visit(engine::Fields& f) override { f("_text", _text); }

 private:
  engine::Ref<engine::TextLabel3D> _text;
};

}  // namespace game
