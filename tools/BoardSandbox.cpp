#include "tools/BoardSandbox.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/data/StaticPrefs.h"
#include "game/flow/UIManager.h"

namespace tools {

ENGINE_REGISTER_COMPONENT(BoardSandbox)

void BoardSandbox::Start() {
  // No loading screen here: the sound manager waits for loading to be over before it plays.
  game::StaticPrefs::SetLoadingComplete(true);
  if (_level.empty() && !_levels.empty()) _level = _levels.front();
  StartLevel();
}

std::string BoardSandbox::NextLevel() const {
  for (size_t i = 0; i < _levels.size(); ++i) {
    if (_levels[i] == _level) return _levels[(i + 1) % _levels.size()];
  }
  return _level;
}

void BoardSandbox::ClearLevel() {
  if (_levelRules) {
    // Let go of the UI first: the next level's action phase must not restart this one.
    _levelRules->Dispose();
    _levelRules->LevelFinished();
  }
  if (_board) GetWorld().Destroy(_board.Get());
  _board = nullptr;
  _tray = nullptr;
  _line = nullptr;
  _levelRules = nullptr;
  _won = _lost = _announced = false;
}

void BoardSandbox::StartLevel() {
  ClearLevel();
  if (_level.empty()) return;
  auto templ = GetWorld().Assets().Load<engine::Template>(_level);
  if (!templ) {
    engine::Log::Info("board: no level template \"" + _level + "\"");
    return;
  }
  engine::Object* board = GetWorld().Instantiate(*templ);
  if (!board) return;
  _board = board;
  _tray = board->GetComponentInChildren<game::BaseTray>();
  _line = board->GetComponentInChildren<game::TapesLine>();
  _levelRules = board->GetComponent<game::Level>();
  if (!_tray || !_line || !_levelRules || !game::UIManager::Instance()) {
    engine::Log::Info("board: \"" + _level + "\" needs level rules, a tray, a tape line and a UI");
    return;
  }
  // The level starts itself on its first frame when it finds the UI in the action phase.
  game::UIManager::Instance()->ChangeState(game::UIState::ActionPhase);
}

void BoardSandbox::Update() {
  if (!_levelRules) return;
  if (!_announced && _levelRules->LevelActive()) {
    _announced = true;
    engine::Log::Info("board: \"" + _level + "\" started with " +
                      std::to_string(_levelRules->BottlesLeft()) + " bottles");
  }
  if (_levelRules->Complete() && !_won && !_lost) OnDecided();
}

void BoardSandbox::OnDecided() {
  _won = _levelRules->CompleteWithVictory();
  _lost = !_won;
  engine::Log::Info(_won ? "board: level won" : "board: level lost");
  CallAfter(
      [this] {
        if (_won) _level = NextLevel();
        StartLevel();
      },
      _nextLevelDelay);
}

}  // namespace tools
