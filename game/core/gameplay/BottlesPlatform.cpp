/*
 * Gathers the bottles of the layers and maintains two lists, those still left and those free to be
 * taken. LevelStarted fills both and subscribes to each bottle, whose events then keep them
 * current: an unlocked bottle joins _activeBottles, a taken one leaves both lists. _allBottles is
 * not shortened by these events, so OnDestroy can unsubscribe from taken bottles too.
 */
#include "game/core/gameplay/BottlesPlatform.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BottlesPlatform)

namespace {
// Erases at most one entry; a bottle that is not in the list leaves it as it was, so callers need
// no check.
void RemoveFirst(std::vector<engine::Ref<Bottle>>& list, Bottle* bottle) {
  auto it = std::find_if(list.begin(), list.end(),
                         [bottle](const engine::Ref<Bottle>& b) { return b.Get() == bottle; });
  if (it != list.end()) list.erase(it);
}
}  // namespace

// Points at the lists the layers hand out rather than copying them. Missing layers are skipped, so
// an index here need not match one in _layersBottomToTop.
std::vector<std::vector<engine::Ref<Bottle>>*> BottlesPlatform::BottlesTopToBottom() const {
  std::vector<std::vector<engine::Ref<Bottle>>*> layers;
  for (auto it = _layersBottomToTop.rbegin(); it != _layersBottomToTop.rend(); ++it) {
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
    // The flag is false until first computed; refreshing it here makes the test below right even
    // if the bottle's Start has not run yet.
    b->UpdateActive();
    if (b->IsUnlocked()) _activeBottles.push_back(b);
  }
}

void BottlesPlatform::OnBottleTaken(Bottle* bottle) {
  RemoveFirst(_activeBottles, bottle);
  RemoveFirst(_leftBottles, bottle);
}

void BottlesPlatform::OnBottleUnlocked(Bottle* bottle) {
  _activeBottles.emplace_back(bottle);
}

void BottlesPlatform::OnDestroy() {
  for (auto& b : _allBottles) {
    if (!b) continue;
    b->BottleTakenEvent.Unsubscribe(this, &BottlesPlatform::OnBottleTaken);
    b->BottleUnlockedEvent.Unsubscribe(this, &BottlesPlatform::OnBottleUnlocked);
  }
}

// One pair per free bottle, so a colour is repeated for each free bottle that has it.
std::vector<std::pair<const ColorData*, int>> BottlesPlatform::AvailableBottlesColorToLeftAmount()
    const {
  std::vector<std::pair<const ColorData*, int>> needs;
  for (const auto& b : _activeBottles) {
    if (b) needs.emplace_back(b->ColorData(), b->LeftCapacity());
  }
  // Fewest left first. Equal amounts keep their order in _activeBottles: 3, 1, 3 becomes 1, 3, 3
  // with the earlier 3 still ahead.
  std::stable_sort(needs.begin(), needs.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return needs;
}

}  // namespace game
