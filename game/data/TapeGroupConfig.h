#pragma once
#include <string>

#include "engine/data/Fields.h"

namespace game {

// Authoring record: a run of Size tapes of one colour.
struct TapeGroupConfig {
  std::string Name;
  int Size = 1;
  std::string ColorName;

  TapeGroupConfig() = default;
  TapeGroupConfig(int size, std::string colorName)
      : Name(std::to_string(size) + "_" + colorName), Size(size), ColorName(std::move(colorName)) {}

  void Visit(engine::Fields& f) {
    f("Name", Name);
    f("Size", Size, engine::Range{1, 100000});
    f("ColorName", ColorName);
  }
};

}  // namespace game
