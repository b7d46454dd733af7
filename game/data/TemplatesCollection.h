#pragma once
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"

namespace game {

// Reference tape and bottle objects for authoring; play never reads them, levels carry
// their own.
class TemplatesCollection final : public engine::Asset {
  ENGINE_ASSET(TemplatesCollection)
 public:
  const engine::AssetRef<engine::Template>& TapeTemplate() const { return _tapeTemplate; }
  const engine::AssetRef<engine::Template>& BottleTemplate() const { return _bottleTemplate; }

  void Visit(engine::Fields& f) override {
    f("_tapeTemplate", _tapeTemplate);
    f("_bottleTemplate", _bottleTemplate);
  }

 private:
  engine::AssetRef<engine::Template> _tapeTemplate;
  engine::AssetRef<engine::Template> _bottleTemplate;
};

}  // namespace game
