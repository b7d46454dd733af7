#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/spline/Spline.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/LevelsContainer.h"
#include "game/presentation/SplineNodeRenderer.h"

namespace game {

// The road of level nodes shown between levels. It numbers the nodes and colours them as
// completed or not; the road has a fixed number of nodes, so once the player has gone far
// enough the labels wrap round in loops. It is shown while the game manager says the road
// is up and hidden for a level.
class RoadController final : public engine::Component, public SceneSingleton<RoadController> {
  ENGINE_COMPONENT(RoadController)
 public:
  float VerticalDistance() const { return _verticalDistance; }
  int NodesStartOffset() const { return _nodesStartOffset; }
  engine::Spline* SplineComputer() const { return _splineComputer.Get(); }
  const std::vector<engine::Ref<SplineNodeRenderer>>& Renderers() const { return _renderers; }
  // Wide: at a saved count near int's end the shift passes it.
  int64_t RendererValueOffset() const { return _rendererValueOffset; }

  // Road index of the next level's node.
  int EndPointIndex() const;
  // Relabels the nodes once the player has passed the loop.
  void ReinitRenderersIfNeeded();

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnRoadShown(bool shown);
  int TutorialCount() const;

  // The layout the road's nodes were authored from; play reads only the built nodes.
  engine::Ref<engine::Spline> _splineComputer;
  engine::Ref<engine::Object> _nodesContainer;
  float _horizontalOffset = 0;
  float _tangentZOffset = 5;
  int _nodesEndOffset = 0;
  engine::AssetRef<engine::Template> _commonLevelNodeRenderer;
  engine::AssetRef<engine::Template> _bonusLevelNodeRenderer;
  engine::AssetRef<engine::Template> _bossLevelNodeRenderer;
  int _maxRenderers = 11;

  float _verticalDistance = 0;
  int _nodesStartOffset = 0;
  engine::Ref<game::LevelsContainer> _levelsContainer;
  std::vector<engine::Ref<SplineNodeRenderer>> _renderers;
  int _loopStartIndex = 3;
  int _loopLength = 6;

  int64_t _rendererValueOffset = 0;
};

}  // namespace game
