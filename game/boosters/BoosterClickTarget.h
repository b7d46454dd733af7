#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace game {

// Marks a collider that a booster tap may land on. The bare ground behind the board carries
// one with `_playingArea` set, so a tap there can be told apart from a tap on nothing.
class BoosterClickTarget final : public engine::Component {
  ENGINE_COMPONENT(BoosterClickTarget)
 public:
  bool PlayingArea() const { return _playingArea; }

  void Visit(engine::Fields& f) override { f("_playingArea", _playingArea); }

 private:
  bool _playingArea = false;
};

}  // namespace game
