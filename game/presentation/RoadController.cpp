/*
 * Numbers the road's nodes and colours them as done or still to do, from the saved count of
 * completed levels. Start labels them from the first regular level; once the count nears the end
 * of the first loop, ReinitRenderersIfNeeded shifts the labels by a stored offset. EndPointIndex
 * subtracts that offset, so the relabelling has to run for the current count before the index is
 * read.
 */
#include "game/presentation/RoadController.h"

#include <cstdint>
#include <string>

#include "engine/data/TypeRegistry.h"
#include "game/common/Saturating.h"
#include "game/flow/GameManager.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RoadController)

namespace {

int CompletedLevels() {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  return prefs ? prefs->CompleteLevelsCount() : 0;
}

}  // namespace

void RoadController::Visit(engine::Fields& f) {
  f("_splineComputer", _splineComputer);
  f("_nodesContainer", _nodesContainer);
  f("_horizontalOffset", _horizontalOffset);
  f("_tangentZOffset", _tangentZOffset);
  f("_nodesEndOffset", _nodesEndOffset);
  f("_commonLevelNodeRenderer", _commonLevelNodeRenderer);
  f("_bonusLevelNodeRenderer", _bonusLevelNodeRenderer);
  f("_bossLevelNodeRenderer", _bossLevelNodeRenderer);
  f("_maxRenderers", _maxRenderers);
  f("_verticalDistance", _verticalDistance);
  f("_nodesStartOffset", _nodesStartOffset);
  f("_levelsContainer", _levelsContainer);
  f("_renderers", _renderers);
  f("_loopStartIndex", _loopStartIndex);
  f("_loopLength", _loopLength);
}

void RoadController::CheckContent(const ContentReport& report) const {
  if (_loopLength <= 0)
    report("_loopLength", "a loop of the road's labels needs at least one node");
  if (_loopStartIndex < 0) report("_loopStartIndex", "expected a node index of 0 or more");
  if (_nodesStartOffset < 0)
    report("_nodesStartOffset", "expected a spline point index of 0 or more");
  // Start and the relabelling skip an empty slot but still count it, so the nodes after it keep
  // their numbers.
  for (size_t i = 0; i < _renderers.size(); ++i) {
    if (!_renderers[i]) report("_renderers/" + std::to_string(i), "expected a road node");
  }
}

void RoadController::Awake() {
  RegisterInstance();
  GameManager::RoadShownEvent.Subscribe(this, &RoadController::OnRoadShown);
}

void RoadController::OnDestroy() {
  // The event outlives the game manager, which may be gone first.
  GameManager::RoadShownEvent.Unsubscribe(this, &RoadController::OnRoadShown);
  UnregisterInstance();
}

// This hides the component's own object, so the subscription must outlast that: the same handler
// hears when to show the road again.
void RoadController::OnRoadShown(bool shown) {
  GetObject().SetActive(shown);
}

int RoadController::TutorialCount() const {
  return LevelsContainer::TutorialCount(_levelsContainer.Get());
}

void RoadController::Start() {
  const int t = TutorialCount();
  const int c = CompletedLevels();
  for (size_t i = 0; i < _renderers.size(); ++i) {
    SplineNodeRenderer* r = _renderers[i].Get();
    if (!r) continue;
    const int index = static_cast<int>(i);
    // With 2 lessons and 5 completed levels, node 0 is numbered 3 and nodes 0 to 2 are complete.
    r->Init(index + t + 1);
    // The saved count includes the lessons, which have no node.
    if (index < c - t) {
      r->MarkComplete();
    } else {
      r->MarkIncomplete();
    }
  }
}

// The saved count can be any int: the road's index sums are done in 64 bits.
int RoadController::EndPointIndex() const {
  const int64_t c = CompletedLevels();
  const int64_t t = TutorialCount();
  if (_rendererValueOffset <= 0) return ClampToInt(c - t);
  // With or without an offset, the node at the returned index is labelled with the completed count
  // plus one.
  return ClampToInt(c + _loopStartIndex - _rendererValueOffset - t);
}

void RoadController::ReinitRenderersIfNeeded() {
  const int64_t s = _loopStartIndex, loop = _loopLength;
  const int64_t c = CompletedLevels();
  const int64_t t = TutorialCount();
  // With a loop of 6 starting at 3, nothing shifts until 8 levels are complete. A loop of 0 would
  // divide by zero below.
  if (c + 1 < s + loop || loop <= 0) return;
  // The first offset past c - s of the form s + loop * n (n >= 1), stepped from the last.
  int64_t offset = _rendererValueOffset == 0 ? s + loop : _rendererValueOffset;
  // For start 3, loop 6, offset 9 and 20 completed levels, (17 - 9) / 6 + 1 is 2, so the offset
  // moves by 12 to 21, past 17 in one step.
  if (offset <= c - s) offset += ((c - s - offset) / loop + 1) * loop;
  _rendererValueOffset = offset;
  for (size_t i = 0; i < _renderers.size(); ++i) {
    SplineNodeRenderer* r = _renderers[i].Get();
    if (!r) continue;
    const int64_t index = static_cast<int64_t>(i);
    r->Init(ClampToInt(index + _rendererValueOffset + t - s + 1));
    if (index < c - _rendererValueOffset + s - t - 1) {
      r->MarkComplete();
    } else {
      r->MarkIncomplete();
    }
  }
}

}  // namespace game
