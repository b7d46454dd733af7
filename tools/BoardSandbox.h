#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/core/gameplay/BaseTray.h"
#include "game/core/gameplay/Bottle.h"
#include "game/core/gameplay/TapesLine.h"

namespace tools {

// Starts one level template's board in a scene and reports its end in the log, doing by
// hand what the level rules will do: poses the camera, starts the tray and platforms,
// hands the line and the tray to the player and unlocks input; a loss locks it again.
// After a pause a won level gives way to the next of `_levels` (round and round) and a
// lost one starts again, so the sandbox can be played on and on.
class BoardSandbox final : public engine::Component {
  ENGINE_COMPONENT(BoardSandbox)
 public:
  // A level template path ("Levels/Small"); read on the first frame.
  void SetLevel(std::string path) { _level = std::move(path); }
  engine::Object* Board() const { return _board.Get(); }
  game::BaseTray* Tray() const { return _tray.Get(); }
  game::TapesLine* Line() const { return _line.Get(); }
  int BottlesLeft() const { return _bottlesLeft; }
  bool Won() const { return _won; }
  bool Lost() const { return _lost; }

  // The level playing now (or to start with).
  const std::string& Level() const { return _level; }

  void Visit(engine::Fields& f) override {
    f("_level", _level);
    f("_levels", _levels);
    f("_nextLevelDelay", _nextLevelDelay);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartLevel();
  void ClearLevel();
  void OnBottleDestroyed(game::Bottle* bottle);
  void OnLost();
  // The level after this one in `_levels`, or this one when it is not listed.
  std::string NextLevel() const;

  std::string _level;
  std::vector<std::string> _levels;
  float _nextLevelDelay = 2.0f;
  engine::Ref<engine::Object> _board;
  engine::Ref<game::BaseTray> _tray;
  engine::Ref<game::TapesLine> _line;
  int _bottlesLeft = 0;
  bool _won = false;
  bool _lost = false;
};

}  // namespace tools
