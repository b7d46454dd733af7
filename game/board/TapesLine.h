#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "engine/tween/Sequence.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/Tape.h"
#include "game/board/TapesCounter.h"
#include "game/data/ColorData.h"
#include "game/data/TapeGroupConfig.h"

namespace game {

// The conveyor: every tape of the level lies on it from the start, head first, and the
// whole line creeps towards the end of the track until the head arrives and waits to be
// tied. It also names the level's platforms.
class TapesLine final : public engine::Component {
  ENGINE_COMPONENT(TapesLine)
 public:
  using ColorNeeds = std::vector<std::pair<const ColorData*, int>>;

  bool HasTapeToFetch() const { return _hasTapeToFetch; }
  const std::vector<engine::Ref<BottlesPlatform>>& BottlesPlatforms() const {
    return _bottlesPlatforms;
  }
  float TravelableSplineLength() const { return _travelableSplineLength; }
  size_t TapesLeft() const { return _tapesQueue.size(); }
  // The tapes still on the line, head first.
  const std::deque<engine::Ref<Tape>>& Queue() const { return _tapesQueue; }
  // How far the line has moved since creation: every tape of the queue moved as much.
  float Travel() const { return _travel; }

  Tape* PreviewTape() const;
  Tape* Fetch();
  // Brings runs of the listed colours to the front, cut to the amounts listed; false when
  // no tape changed place (or the line was already being reordered).
  bool ReorderTapes(const ColorNeeds& prioritized);
  void MoveLineTowardsEnd();

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;
  void Update() override { MoveLineTowardsEnd(); }
  void OnDestroy() override;

 private:
  void PlaceCounter();

  std::vector<TapeGroupConfig> _groupConfigs;
  engine::Ref<engine::Object> _tapesHolder;
  engine::Ref<engine::Spline> _spline;
  engine::Ref<engine::SplineMesh> _splineMesh;
  engine::Ref<TapesCounter> _tapesCounter;
  std::vector<engine::Ref<Tape>> _tapes;
  std::vector<engine::Ref<BottlesPlatform>> _bottlesPlatforms;
  int _targetGroupSize = 3;
  int _shuffleOffset = 5;
  int _shufflesPerOffset = 1;
  int _wholeConfigShuffles = 1;

  std::deque<engine::Ref<Tape>> _tapesQueue;
  bool _lineIsReorganizing = false;
  float _travelableSplineLength = 0;
  bool _hasTapeToFetch = false;
  float _travel = 0;
  // Distances never grow towards the tail, so the tapes on the track are the first ones
  // of the queue (authored lines are checked for it at creation).
  bool _ordered = true;
};

}  // namespace game
