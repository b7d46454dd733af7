#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace game {

// A bottle kind: how many tapes it takes and how large it sits in a tray cell.
class BottleData final : public engine::Asset {
  ENGINE_ASSET(BottleData)
 public:
  // Beyond this a bottle could not be filled from a belt in any sane time.
  static constexpr int kMaxCapacity = 64;
  // The kind's name; TypeName() is taken by the asset's own type name.
  const std::string& BottleTypeName() const { return _typeName; }
  int Capacity() const { return _capacity; }
  glm::vec3 ScaleOnTray() const { return _scaleOnTray; }

  void Visit(engine::Fields& f) override {
    f("_typeName", _typeName);
    f("_capacity", _capacity, engine::Range{1, kMaxCapacity});
    f("_scaleOnTray", _scaleOnTray);
  }
  void CheckContent(const ContentReport& report) const override;

 private:
  std::string _typeName;
  int _capacity = 1;
  glm::vec3 _scaleOnTray{1.0f};
};

}  // namespace game
