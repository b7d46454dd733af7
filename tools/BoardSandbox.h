#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/TapesLine.h"
#include "game/flow/Level.h"

namespace tools {

// The designer's view of one board: starts a level template with its own level rules (the
// UI enters the action phase, so the level wires itself on its first frame) and reports
// its end in the log. After a pause a won level gives way to the next of `_levels` (round
// and round) and a lost one starts again, so the sandbox can be played on and on. Unlike
// the game scene it saves no progress.
class BoardSandbox final : public engine::Component {
  ENGINE_COMPONENT(BoardSandbox)
 public:
  // A level template path ("Levels/Small"); read on the first frame.
  void SetLevel(std::string path) { _level = std::move(path); }
  engine::Object* Board() const { return _board.Get(); }
  game::BaseTray* Tray() const { return _tray.Get(); }
  game::TapesLine* Line() const { return _line.Get(); }
  game::Level* CurrentLevel() const { return _levelRules.Get(); }
  int BottlesLeft() const { return _levelRules ? _levelRules->BottlesLeft() : 0; }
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
  void Update() override;

 private:
  void StartLevel();
  void ClearLevel();
  void OnDecided();
  // The level after this one in `_levels`, or this one when it is not listed.
  std::string NextLevel() const;

  std::string _level;
  std::vector<std::string> _levels;
  float _nextLevelDelay = 2.0f;
  engine::Ref<engine::Object> _board;
  engine::Ref<game::BaseTray> _tray;
  engine::Ref<game::TapesLine> _line;
  engine::Ref<game::Level> _levelRules;
  bool _won = false;
  bool _lost = false;
  bool _announced = false;
};

}  // namespace tools
