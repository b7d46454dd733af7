/*
 * Carries a layer's list of location objects, filled through Visit and handed out read-only.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace game {

// The places for bottles on one layer.
class BottlesLocationsOnLayer final : public engine::Component {
  ENGINE_COMPONENT(BottlesLocationsOnLayer)
 public:
  // Returns a reference to the member, so it is valid only while the component lives.
  const std::vector<engine::Ref<engine::Object>>& Locations() const { return _locations; }
  void Visit(engine::Fields& f) override { f("_locations", _locations); }

 private:
  std::vector<engine::Ref<engine::Object>> _locations;
};

}  // namespace game
