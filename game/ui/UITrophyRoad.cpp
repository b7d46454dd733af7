/*
 * Puts the road markers in place for the saved level, then replays the latest step as one tween
 * sequence. Show reaches Init only if the road was hidden before, and Hide rearms it through
 * _visible. Init derives the position from the level, sets marks directly with Set and queues
 * their fades with Animate. Both helpers skip an empty mark, so a marker may lack some of its
 * three.
 */
#include "game/ui/UITrophyRoad.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UITrophyRoad)

void UITrophyRoad::Visit(engine::Fields& f) {
  TweenAnimatedUIElement::Visit(f);
  f("_roadPoints", _roadPoints);
  f("_uniqueRoadPoint", _uniqueRoadPoint);
  f("_previousPointCurrentFadeOut", _previousPointCurrentFadeOut);
  f("_previousPointCompleteFadeIn", _previousPointCompleteFadeIn);
  f("_currentPointNextFadeOut", _currentPointNextFadeOut);
  f("_currentPointCurrentFadeIn", _currentPointCurrentFadeIn);
}

void UITrophyRoad::Show() {
  TweenAnimatedUIElement::Show();
  // A second Show while the road is up must not replay the step, so Init runs once until the next
  // Hide.
  if (_visible) return;
  Init();
  _visible = true;
}

void UITrophyRoad::Hide() {
  _visible = false;
  TweenAnimatedUIElement::Hide();
}

void UITrophyRoad::Set(const engine::Ref<engine::CanvasGroup>& mark, float alpha,
                       const glm::vec3& scale) {
  if (!mark) return;
  mark->SetAlpha(alpha);
  mark->GetTransform().SetLocalScale(scale);
}

// Queues the opacity and scale tweens together at config.Delay. They receive just the To values,
// so the caller has to put the mark at its From values itself.
void UITrophyRoad::Animate(engine::Sequence& sequence, const engine::Ref<engine::CanvasGroup>& mark,
                           const FadeWithScaleConfiguration& config) {
  if (!mark) return;
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  sequence.Insert(
      config.Delay,
      tweens.Opacity(*mark.Get(), config.ToAlpha, config.Duration).SetEase(config.Ease));
  sequence.Insert(config.Delay,
                  tweens.LocalScale(mark->GetTransform(), config.ToScale, config.Duration)
                      .SetEase(config.Ease));
}

void UITrophyRoad::Init() {
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  const int level = prefs ? prefs->LevelIndex() : 0;
  std::vector<RoadLevelState> markers = _roadPoints;
  markers.push_back(_uniqueRoadPoint);
  // The trophy was appended above, so the size is at least 1 even with no ordinary points. With
  // four of them there are five markers: level 7 gives 7 % 5 = 2, and level 5 wraps to 0.
  const int position = level % static_cast<int>(markers.size());

  for (int k = 0; k < static_cast<int>(markers.size()); ++k) {
    const RoadLevelState& marker = markers[k];
    // Marks left visible by an earlier level are cleared first. The marker at position gets
    // nothing more in this loop; the sequence sets it up.
    for (const auto* mark : {&marker._complete, &marker._current, &marker._next}) {
      if (*mark) (*mark)->SetAlpha(0);
    }
    if (k < position) {
      Set(marker._complete, _previousPointCompleteFadeIn.ToAlpha,
          _previousPointCompleteFadeIn.ToScale);
    } else if (k > position) {
      Set(marker._next, _currentPointNextFadeOut.FromAlpha, _currentPointNextFadeOut.FromScale);
    }
  }

  // Just after the trophy the step came from it; the very first level has no step behind.
  const RoadLevelState* previous = nullptr;
  if (position > 0) {
    previous = &markers[position - 1];
  } else if (level > 0) {
    previous = &markers.back();
  }
  const RoadLevelState current = markers[position];

  engine::Sequence sequence = GetWorld().System<engine::TweenSystem>().CreateSequence();
  sequence.SetTarget(this);
  if (previous) {
    // Copied for the callback to hold: previous points into the local markers vector, which is
    // gone once Init returns.
    const RoadLevelState prev = *previous;
    // The loop left an ordinary previous marker already complete, so it is rewound to its From
    // values before the fades play.
    sequence.InsertCallback(0, [this, prev] {
      Set(prev._complete, _previousPointCompleteFadeIn.FromAlpha,
          _previousPointCompleteFadeIn.FromScale);
      Set(prev._current, _previousPointCurrentFadeOut.FromAlpha,
          _previousPointCurrentFadeOut.FromScale);
    });
    Animate(sequence, prev._current, _previousPointCurrentFadeOut);
    Animate(sequence, prev._complete, _previousPointCompleteFadeIn);
  }
  sequence.InsertCallback(0, [this, current] {
    Set(current._current, _currentPointCurrentFadeIn.FromAlpha,
        _currentPointCurrentFadeIn.FromScale);
    Set(current._next, _currentPointNextFadeOut.FromAlpha, _currentPointNextFadeOut.FromScale);
  });
  Animate(sequence, current._next, _currentPointNextFadeOut);
  Animate(sequence, current._current, _currentPointCurrentFadeIn);
}

}  // namespace game
