/*
 * Tracks which tray cells are unlocked, reserved for a bottle and occupied by one. A bottle passes
 * through GetCellToPreoccupy, PreoccupyCell, OccupyCell, PrereleaseCell and FreeCellOccupation, in
 * that order. Reservation and occupation are kept apart and overlap, so a cell is free only when
 * it is in neither collection. LevelStarted empties both and rebuilds the unlocked list from the
 * cells' own locks.
 */
#include "game/board/BaseTray.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "game/board/TrayCell.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BaseTray)

void BaseTray::CheckContent(const ContentReport& report) const {
  // A cell listed twice, or two cells on one spot, would take two bottles at one place.
  for (size_t i = 0; i < _trayCells.size(); ++i) {
    const TrayCell* cell = _trayCells[i].Get();
    if (!cell) continue;
    const glm::vec3 at = cell->GetTransform().Position();
    // Looking only at earlier entries reports a clashing pair once, under its later index: a cell
    // listed at 1 and 4 is reported at 4.
    for (size_t k = 0; k < i; ++k) {
      const TrayCell* other = _trayCells[k].Get();
      if (!other) continue;
      if (other == cell) {
        report("_trayCells/" + std::to_string(i),
               "the cell is already listed at " + std::to_string(k));
      } else if (glm::distance(other->GetTransform().Position(), at) < 1e-3f) {
        report("_trayCells/" + std::to_string(i),
               "the cell sits where cell " + std::to_string(k) + " is");
      }
    }
  }
}

void BaseTray::LevelStarted() {
  _unlockedCells.clear();
  _occupiedCells.Clear();
  _preoccupiedCellsContent.Clear();
  _unlockedCells.reserve(_trayCells.size());
  _occupiedCells.Reserve(_trayCells.size());
  _preoccupiedCellsContent.Reserve(_trayCells.size());
  for (auto& cell : _trayCells) {
    if (!cell) continue;
    cell->UpdateCell(cell->Locked());
    if (!cell->Locked()) _unlockedCells.push_back(cell);
  }
}

bool BaseTray::IsReserved(const TrayCell* cell) const {
  bool reserved = false;
  // The walk does not stop at a match, so the result is or-ed: later entries must not undo it.
  _preoccupiedCellsContent.ForEach([&](const auto& e) { reserved = reserved || e.key == cell; });
  return reserved;
}

TrayCell* BaseTray::GetCellToPreoccupy() const {
  if (!HasCellsToPreoccupy()) return nullptr;
  for (const auto& cell : _unlockedCells) {
    // A cell whose bottle is full but still squeezing is unreserved yet occupied.
    if (!IsReserved(cell.Get()) && !_occupiedCells.Contains(cell)) return cell.Get();
  }
  // Reached even though the count check passed: with three cells unlocked, two reserved and the
  // third occupied but no longer reserved, none is free. Callers have to expect null.
  return nullptr;
}

void BaseTray::PreoccupyCell(TrayCell* cell, Bottle* bottle) {
  if (!_preoccupiedCellsContent.Add(engine::Ref<TrayCell>(cell), engine::Ref<Bottle>(bottle))) {
    throw std::invalid_argument("Trying to preoccupy already occupied cell " +
                                cell->GetObject().Name());
  }
}

void BaseTray::OccupyCell(TrayCell* cell) {
  _occupiedCells.Add(engine::Ref<TrayCell>(cell));
  FilledCellsUpdatedEvent.Invoke(static_cast<int>(_occupiedCells.Count()));
}

void BaseTray::PrereleaseCell(Bottle* occupant) {
  // The map is keyed by cell, so the bottle is searched for by value. The cell stays occupied and
  // is not offered again until FreeCellOccupation.
  if (!_preoccupiedCellsContent.RemoveFirstWhere(
          [occupant](const auto& e) { return e.value.Get() == occupant; })) {
    throw std::invalid_argument("Passed parameter does not occupy any cell $" +
                                occupant->GetObject().Name());
  }
}

void BaseTray::FreeCellOccupation(TrayCell* cell) {
  if (!_occupiedCells.Remove(engine::Ref<TrayCell>(cell))) {
    throw std::invalid_argument("Trying to free empty cell " + cell->GetObject().Name());
  }
  // Raised after the removal, so listeners get the new count.
  FilledCellsUpdatedEvent.Invoke(static_cast<int>(_occupiedCells.Count()));
}

Bottle* BaseTray::FindBottleOfColor(const game::ColorData* colorData) const {
  Bottle* best = nullptr;
  TyingRule rule;
  int order = 0;
  _preoccupiedCellsContent.ForEach([&](const auto& e) {
    Bottle* b = e.value.Get();
    // Counted for empty references too, so it is the entry's position in the map. Bottles still on
    // their way are offered as well, marked as not occupying; the last offer the rule accepts
    // wins.
    const int place = order++;
    if (b && rule.Offer({_occupiedCells.Contains(e.key), true, b->ColorData() == colorData,
                         b->LeftCapacity(), place}))
      best = b;
  });
  return best;
}

// Asks the cells for their occupants instead of reading the reservations, so a bottle that has
// already given up its reservation is still listed.
std::vector<engine::Ref<Bottle>> BaseTray::BottlesOnTray() const {
  std::vector<engine::Ref<Bottle>> bottles;
  _occupiedCells.ForEach([&](const engine::Ref<TrayCell>& cell) {
    if (cell) bottles.emplace_back(cell->Occupant());
  });
  return bottles;
}

std::vector<std::pair<const game::ColorData*, int>> BaseTray::FilledCellsColorsToLeftAmount()
    const {
  std::vector<std::pair<const game::ColorData*, int>> needs;
  _occupiedCells.ForEach([&](const engine::Ref<TrayCell>& cell) {
    // A releasing cell has no reservation: its bottle needs nothing more.
    const engine::Ref<Bottle>* bottle = _preoccupiedCellsContent.Find(cell);
    // One pair per bottle, not per colour: two bottles of one colour lacking 2 and 1 give two
    // entries.
    if (bottle && *bottle) needs.emplace_back((*bottle)->ColorData(), (*bottle)->LeftCapacity());
  });
  return needs;
}

void BaseTray::UnlockCell() {
  for (auto& cell : _trayCells) {
    if (cell && cell->Locked()) {
      cell->UnlockCell();
      // Goes to the end of the list, so GetCellToPreoccupy tries this cell after those unlocked
      // before it. One call opens one cell at most.
      _unlockedCells.push_back(cell);
      return;
    }
  }
}

}  // namespace game
