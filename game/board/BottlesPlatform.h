#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/board/Bottle.h"
#include "game/board/BottlesPlatformLayer.h"
#include "game/board/TrayCell.h"
#include "game/data/ColorData.h"

namespace game {

// A stack of bottle layers. It keeps the bottles still on it and, among them, those free to
// be tapped, in the order they became free.
class BottlesPlatform final : public engine::Component {
  ENGINE_COMPONENT(BottlesPlatform)
 public:
  const std::vector<engine::Ref<Bottle>>& AllBottles() const { return _allBottles; }
  bool HasLeftBottles() const { return !_leftBottles.empty(); }
  // The layers' own lists, top layer first.
  std::vector<std::vector<engine::Ref<Bottle>>*> BottlesTopToBottom() const;
  const std::vector<engine::Ref<Bottle>>& ActiveBottles() const { return _activeBottles; }
  const std::vector<engine::Ref<Bottle>>& LeftBottles() const { return _leftBottles; }

  void LevelStarted();
  // Pulls a bottle of the colour into the cell, blocked ones first; false when the
  // platform has none of that colour.
  bool ForceBottleToTray(TrayCell* trayCell, const ColorData* requiredColor);
  // One pair per free bottle, fewest tapes first; equal needs keep the free order.
  std::vector<std::pair<const ColorData*, int>> AvailableBottlesColorToLeftAmount() const;
  void OnBottleTaken(Bottle* bottle);
  void OnBottleUnlocked(Bottle* bottle);

  void Visit(engine::Fields& f) override { f("_layersBottomToTop", _layersBottomToTop); }

 protected:
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<BottlesPlatformLayer>> _layersBottomToTop;
  std::vector<engine::Ref<Bottle>> _activeBottles;
  std::vector<engine::Ref<Bottle>> _leftBottles;
  std::vector<engine::Ref<Bottle>> _allBottles;
};

}  // namespace game
