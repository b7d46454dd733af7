#pragma once
#include <string>

#include "engine/data/Fields.h"

namespace game {

// Authoring record: one bottle of a colour and kind on a layer.
struct BottleConfig {
  std::string Name;
  std::string Color;
  std::string BottleType;

  BottleConfig() = default;
  BottleConfig(std::string name, std::string color, std::string bottleType)
      : Name(std::move(name)), Color(std::move(color)), BottleType(std::move(bottleType)) {}

  void Visit(engine::Fields& f) {
    f("Name", Name);
    f("Color", Color);
    f("BottleType", BottleType);
  }
};

}  // namespace game
