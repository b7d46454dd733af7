#pragma once
#include <string>

#include "engine/data/Fields.h"
#include "engine/render/Material.h"

namespace game {

// A colour's body materials for one bottle kind.
struct BottleTypeToMaterial {
  std::string BottleTypeName;
  engine::AssetRef<engine::Material> ActiveMaterial;
  engine::AssetRef<engine::Material> InactiveMaterial;

  void Visit(engine::Fields& f) {
    f("BottleTypeName", BottleTypeName);
    f("ActiveMaterial", ActiveMaterial);
    f("InactiveMaterial", InactiveMaterial);
  }
};

}  // namespace game
