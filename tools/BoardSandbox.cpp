#include "tools/BoardSandbox.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/StaticPrefs.h"
#include "game/core/gameplay/BottlesPlatform.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/Player.h"
#include "game/juice/LevelCameraSettings.h"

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
  if (game::Player::Instance) {
    game::Player::Instance->LevelLostEvent.Unsubscribe(this, &BoardSandbox::OnLost);
  }
  if (_line) {
    for (auto& platform : _line->BottlesPlatforms()) {
      if (!platform) continue;
      for (auto& bottle : platform->AllBottles()) {
        if (bottle) {
          bottle->BottleDestroyedEvent.Unsubscribe(this, &BoardSandbox::OnBottleDestroyed);
        }
      }
    }
  }
  if (_board) GetWorld().Destroy(_board.Get());
  _board = nullptr;
  _tray = nullptr;
  _line = nullptr;
  _bottlesLeft = 0;
  _won = _lost = false;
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
  game::Player* player = game::Player::Instance;
  if (!_tray || !_line || !player) {
    engine::Log::Info("board: \"" + _level + "\" needs a tray, a tape line and a player");
    return;
  }
  if (auto* camera = game::CameraController::Instance) {
    if (auto* poses = board->GetComponent<game::LevelCameraSettings>()) {
      camera->Init(poses);
      camera->ChangeState(game::CameraState::MoveToAP);
    }
  }
  _tray->LevelStarted();
  for (auto& platform : _line->BottlesPlatforms()) {
    if (!platform) continue;
    platform->LevelStarted();
    for (auto& bottle : platform->AllBottles()) {
      if (!bottle) continue;
      ++_bottlesLeft;
      bottle->BottleDestroyedEvent.Subscribe(this, &BoardSandbox::OnBottleDestroyed);
    }
  }
  player->LevelLostEvent.Subscribe(this, &BoardSandbox::OnLost);
  player->LevelStarted(_line.Get(), _tray.Get());
  player->UnlockInputs();
  engine::Log::Info("board: \"" + _level + "\" started with " + std::to_string(_bottlesLeft) +
                    " bottles");
}

void BoardSandbox::OnDestroy() {
  if (game::Player::Instance) {
    game::Player::Instance->LevelLostEvent.Unsubscribe(this, &BoardSandbox::OnLost);
  }
  if (!_line) return;
  for (auto& platform : _line->BottlesPlatforms()) {
    if (!platform) continue;
    for (auto& bottle : platform->AllBottles()) {
      if (bottle) bottle->BottleDestroyedEvent.Unsubscribe(this, &BoardSandbox::OnBottleDestroyed);
    }
  }
}

void BoardSandbox::OnBottleDestroyed(game::Bottle*) {
  if (--_bottlesLeft > 0 || _won) return;
  _won = true;
  if (game::Player::Instance) game::Player::Instance->LockInputs();
  if (auto* camera = game::CameraController::Instance) {
    camera->WinVFX();
    camera->ChangeState(game::CameraState::MoveToEndScreen);
  }
  engine::Log::Info("board: level won");
  Invoke(
      [this] {
        _level = NextLevel();
        StartLevel();
      },
      _nextLevelDelay);
}

void BoardSandbox::OnLost() {
  if (game::Player::Instance) game::Player::Instance->LockInputs();
  if (_lost) return;
  _lost = true;
  if (auto* camera = game::CameraController::Instance) {
    camera->DoLoseShake();
    camera->ChangeState(game::CameraState::MoveToEndScreen);
  }
  engine::Log::Info("board: level lost");
  Invoke([this] { StartLevel(); }, _nextLevelDelay);
}

}  // namespace tools
