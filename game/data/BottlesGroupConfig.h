#pragma once
#include <string>

#include "engine/data/Fields.h"

namespace game {

// Authoring record: Amount bottles of one colour and kind on a layer.
struct BottlesGroupConfig {
  std::string Name;
  std::string Color;
  std::string BottleType;
  int Amount = 1;

  void Visit(engine::Fields& f) {
    f("Name", Name);
    f("Color", Color);
    f("BottleType", BottleType);
    f("Amount", Amount, engine::Range{1, 100000});
  }
};

}  // namespace game
