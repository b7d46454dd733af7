#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/FadeWithScaleConfiguration.h"
#include "game/ui/ITrophyRoadLengthProvider.h"
#include "game/ui/TweenAnimatedUIElement.h"

namespace game {

// A short road of level markers ending in the trophy. Markers before the saved level's
// place on it are complete, the one at it current, the rest upcoming; each showing after
// a hide animates the step the last won level made. The road starts over after the trophy.
class UITrophyRoad final : public TweenAnimatedUIElement, public ITrophyRoadLengthProvider {
  ENGINE_COMPONENT(UITrophyRoad)
 public:
  // The three marks of one marker; only their opacity and local scale are driven.
  struct RoadLevelState {
    engine::Ref<engine::CanvasGroup> _complete;
    engine::Ref<engine::CanvasGroup> _current;
    engine::Ref<engine::CanvasGroup> _next;
    void Visit(engine::Fields& f) {
      f("_complete", _complete);
      f("_current", _current);
      f("_next", _next);
    }
  };

  void Show() override;
  void Hide() override;
  // Lays out the road for the saved level and animates the last step.
  void Init();

  // The ordinary markers and the trophy.
  int Length() const override { return RoadPoints() + 1; }
  int RoadPoints() const { return static_cast<int>(_roadPoints.size()); }

  void Visit(engine::Fields& f) override;

 private:
  void Set(const engine::Ref<engine::CanvasGroup>& mark, float alpha, const glm::vec3& scale);
  void Animate(engine::Sequence& sequence, const engine::Ref<engine::CanvasGroup>& mark,
               const FadeWithScaleConfiguration& config);

  std::vector<RoadLevelState> _roadPoints;
  RoadLevelState _uniqueRoadPoint;
  FadeWithScaleConfiguration _previousPointCurrentFadeOut;
  FadeWithScaleConfiguration _previousPointCompleteFadeIn;
  FadeWithScaleConfiguration _currentPointNextFadeOut;
  FadeWithScaleConfiguration _currentPointCurrentFadeIn;
  bool _visible = false;
};

}  // namespace game
