#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/board/Bottle.h"

namespace game {

// Sits beside a bottle's collider so a tap's hit leads back to the bottle.
class BottleReferer final : public engine::Component {
  ENGINE_COMPONENT(BottleReferer)
 public:
  game::Bottle* Bottle() const { return _bottle.Get(); }
  void Visit(engine::Fields& f) override { f("_bottle", _bottle); }

 private:
  engine::Ref<game::Bottle> _bottle;
};

}  // namespace game
