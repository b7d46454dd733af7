#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/board/Bottle.h"
#include "game/board/TrayCell.h"
#include "game/board/TyingRule.h"
#include "game/common/SlotOrderedMap.h"
#include "game/common/SlotOrderedSet.h"
#include "game/data/ColorData.h"

namespace game {

// The row of cells where tapped bottles wait for their tapes. A cell is reserved when a
// bottle is sent to it and occupied when the bottle arrives; the reservation is dropped
// when the bottle gets its last tape and the occupation when it starts to take off, so the
// tray's answers stay right while bottles fly in and out.
class BaseTray final : public engine::Component {
  ENGINE_COMPONENT(BaseTray)
 public:
  engine::Event<int> FilledCellsUpdatedEvent;
  // Raised when the head tape fits no bottle and no cell is left; the level loses on it.
  engine::Event<> NoRoomLeftEvent;

  bool HasCellsToPreoccupy() const {
    return _preoccupiedCellsContent.Count() < _unlockedCells.size();
  }
  bool HasCellsToOccupy() const { return _occupiedCells.Count() < _unlockedCells.size(); }
  int UnlockedCellsAmount() const { return static_cast<int>(_unlockedCells.size()); }
  int LockedCellsAmount() const {
    return static_cast<int>(_trayCells.size()) - UnlockedCellsAmount();
  }
  int ReservedCellsAmount() const { return static_cast<int>(_preoccupiedCellsContent.Count()); }
  int OccupiedCellsAmount() const { return static_cast<int>(_occupiedCells.Count()); }
  // Every usable cell reserved and occupied: nothing can make room for a tape no bottle takes.
  bool OutOfRoom() const {
    return TyingRule::OutOfRoom(UnlockedCellsAmount(), ReservedCellsAmount(),
                                OccupiedCellsAmount());
  }
  std::vector<std::pair<const game::ColorData*, int>> FilledCellsColorsToLeftAmount() const;

  void LevelStarted();
  TrayCell* GetCellToPreoccupy() const;
  void PreoccupyCell(TrayCell* cell, Bottle* bottle);
  void OccupyCell(TrayCell* cell);
  void PrereleaseCell(Bottle* occupant);
  void FreeCellOccupation(TrayCell* cell);
  Bottle* FindBottleOfColor(const game::ColorData* colorData) const;
  std::vector<engine::Ref<Bottle>> BottlesOnTray() const;
  void UnlockCell();
  void NoAvailableCellAlert() {}

  const std::vector<engine::Ref<TrayCell>>& TrayCells() const { return _trayCells; }

  void Visit(engine::Fields& f) override { f("_trayCells", _trayCells); }
  void CheckContent(const ContentReport& report) const override;

 private:
  bool IsReserved(const TrayCell* cell) const;

  std::vector<engine::Ref<TrayCell>> _trayCells;
  std::vector<engine::Ref<TrayCell>> _unlockedCells;
  SlotOrderedSet<engine::Ref<TrayCell>> _occupiedCells;
  SlotOrderedMap<engine::Ref<TrayCell>, engine::Ref<Bottle>> _preoccupiedCellsContent;
};

}  // namespace game
