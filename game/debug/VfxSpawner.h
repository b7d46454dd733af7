#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"

namespace game {

// Spawns a particle effect at a place, on an authored event (a hotkey, say).
class VfxSpawner final : public engine::Component {
  ENGINE_COMPONENT(VfxSpawner)
 public:
  // The copy, or null without a place or an effect.
  engine::Object* Spawn();

  void Visit(engine::Fields& f) override {
    f("_location", _location);
    f("_vfx", _vfx);
  }

 private:
  engine::Ref<engine::Object> _location;
  engine::AssetRef<engine::Template> _vfx;
};

}  // namespace game
