/*
 * Tracks which bottles remain and which are free by listening to the bottles' events. LevelStarted
 * gathers them from the layers and subscribes; after that the taken and unlocked events keep the
 * lists current. ForceBottleToTray relies on the same path, as the Move it starts raises the taken
 * event.
 */
#include "game/board/BottlesPlatform.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "game/board/BaseTray.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BottlesPlatform)

namespace {
void RemoveFirst(std::vector<engine::Ref<Bottle>>& list, Bottle* bottle) {
  auto it = std::find_if(list.begin(), list.end(),
                         [bottle](const engine::Ref<Bottle>& b) { return b.Get() == bottle; });
  if (it != list.end()) list.erase(it);
}
}  // namespace

std::vector<std::vector<engine::Ref<Bottle>>*> BottlesPlatform::BottlesTopToBottom() const {
  std::vector<std::vector<engine::Ref<Bottle>>*> layers;
  for (auto it = _layersBottomToTop.rbegin(); it != _layersBottomToTop.rend(); ++it) {
    // Unset layers are skipped, so an index in the result need not match a layer's number.
    if (*it) layers.push_back(&(*it)->BottlesInstances());
  }
  return layers;
}

void BottlesPlatform::LevelStarted() {
  _leftBottles.clear();
  _activeBottles.clear();
  for (auto& layer : _layersBottomToTop) {
    if (!layer) continue;
    for (auto& b : layer->BottlesInstances()) _allBottles.push_back(b);
  }
  _leftBottles = _allBottles;
  _activeBottles.reserve(_allBottles.size());
  for (auto& b : _allBottles) {
    if (!b) continue;
    b->BottleTakenEvent.Subscribe(this, &BottlesPlatform::OnBottleTaken);
    b->BottleUnlockedEvent.Subscribe(this, &BottlesPlatform::OnBottleUnlocked);
    // _isUnlocked starts as false, so it is refreshed here before being read, whether or not the
    // bottle's Start has run.
    b->UpdateActive();
    if (b->IsUnlocked()) _activeBottles.push_back(b);
  }
}

bool BottlesPlatform::ForceBottleToTray(TrayCell* trayCell, const ColorData* requiredColor) {
  // The level's tray: the level is the root of the platform's tree.
  BaseTray* tray = GetTransform().Root()->GetObject().GetComponentInChildren<BaseTray>();
  if (!tray || !trayCell) return false;
  auto isActive = [this](const Bottle* b) {
    return std::any_of(_activeBottles.begin(), _activeBottles.end(),
                       [b](const engine::Ref<Bottle>& a) { return a.Get() == b; });
  };
  Bottle* pick = nullptr;
  // _leftBottles was filled from the bottom layer up, so the lowest blocked match wins. Colours
  // match by address, not by name.
  for (auto& b : _leftBottles) {
    if (b && !isActive(b.Get()) && b->ColorData() == requiredColor) {
      pick = b.Get();
      break;
    }
  }
  for (size_t i = 0; !pick && i < _activeBottles.size(); ++i) {
    if (_activeBottles[i] && _activeBottles[i]->ColorData() == requiredColor) {
      pick = _activeBottles[i].Get();
    }
  }
  if (!pick) return false;
  tray->PreoccupyCell(trayCell, pick);
  // Also keeps later takes of its old blockers from raising the unlocked event, which would put
  // the bottle back among the active ones.
  pick->ClearDependencies();
  engine::Ref<BaseTray> trayRef = tray;
  engine::Ref<TrayCell> cellRef = trayCell;
  // The tray or the cell may be destroyed during the jump, hence references instead of raw
  // pointers.
  pick->Move(trayCell).OnComplete([trayRef, cellRef] {
    if (trayRef && cellRef) trayRef->OccupyCell(cellRef.Get());
  });
  return true;
}

void BottlesPlatform::OnBottleTaken(Bottle* bottle) {
  // A bottle forced out while blocked was never in this list, and RemoveFirst then changes
  // nothing.
  RemoveFirst(_activeBottles, bottle);
  RemoveFirst(_leftBottles, bottle);
}

void BottlesPlatform::OnBottleUnlocked(Bottle* bottle) {
  _activeBottles.emplace_back(bottle);
}

void BottlesPlatform::OnDestroy() {
  // Walks _allBottles because the other two lists have lost the taken bottles, which are still
  // subscribed to.
  for (auto& b : _allBottles) {
    if (!b) continue;
    b->BottleTakenEvent.Unsubscribe(this, &BottlesPlatform::OnBottleTaken);
    b->BottleUnlockedEvent.Unsubscribe(this, &BottlesPlatform::OnBottleUnlocked);
  }
}

std::vector<std::pair<const ColorData*, int>> BottlesPlatform::AvailableBottlesColorToLeftAmount()
    const {
  std::vector<std::pair<const ColorData*, int>> needs;
  for (const auto& b : _activeBottles) {
    if (b) needs.emplace_back(b->ColorData(), b->LeftCapacity());
  }
  // Free bottles needing red 3, blue 1 and green 3 come out as blue 1, red 3, green 3.
  std::stable_sort(needs.begin(), needs.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return needs;
}

}  // namespace game
