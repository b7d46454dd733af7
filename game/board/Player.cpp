#include "game/board/Player.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/board/BottleReferer.h"
#include "game/board/TapRay.h"
#include "game/common/ActionExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/services/InteractionFeedback.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Player)

void Player::Awake() {
  RegisterInstance();
}

void Player::OnDestroy() {
  UnregisterInstance();
}

void Player::LevelStarted(TapesLine* tapesLine, BaseTray* baseTray) {
  _tapesLine = tapesLine;
  _baseTray = baseTray;
  _levelActive = true;
}

void Player::LockInputs() {
  if (_inputBlocker) _inputBlocker->SetEnabled(true);
  _controlsActive = false;
}

void Player::UnlockInputs() {
  if (_inputBlocker) _inputBlocker->SetEnabled(false);
  _controlsActive = true;
}

void Player::Update() {
  if (!_controlsActive || _controlsBlockedByTutorial || !_levelActive) return;
  PerformTying();
  ProcessClick();
}

void Player::PerformTying() {
  if (!_tapesLine || !_baseTray || !_tapesLine->HasTapeToFetch()) return;
  Tape* tape = _tapesLine->PreviewTape();
  if (!tape) return;
  Bottle* bottle = _baseTray->FindBottleOfColor(tape->ColorData());
  if (!bottle) {
    // A bottle may still be tapped, is flying in, or is about to leave.
    if (!_baseTray->OutOfRoom()) return;
    // The level owning the tray decides; its Lose locks input, so this happens once.
    ActionExtensions::SafeInvoke(_baseTray->NoRoomLeftEvent);
    for (auto& b : _baseTray->BottlesOnTray()) {
      if (b) b->ShowExclamationMark();
    }
    return;
  }
  _tapesLine->Fetch();
  engine::Ref<BaseTray> tray = _baseTray;
  bottle->TieTape(tape, [tray](TrayCell* cell) {
    if (tray) tray->FreeCellOccupation(cell);
  });
  // The cell stops counting as reserved while the full bottle squeezes and takes off.
  if (bottle->LeftCapacity() == 0) _baseTray->PrereleaseCell(bottle);
}

void Player::ProcessClick() {
  const engine::Input& input = GetWorld().GetInput();
  const auto& pointers = GetWorld().System<engine::PointerEvents>();
  glm::vec2 at;
  if (input.GetMouseButtonDown(0)) {
    // A press on an interface control (a lesson's OK, a skip area) is not also a tap on the
    // board behind it.
    if (pointers.IsPointerOverUI(-1)) return;
    at = input.MousePosition();
  } else {
    bool began = false;
    for (int i = 0; i < input.TouchCount() && !began; ++i) {
      const engine::Touch& touch = input.GetTouch(i);
      if (touch.phase == engine::TouchPhase::Began && !pointers.IsPointerOverUI(touch.fingerId)) {
        at = touch.position;
        began = true;
      }
    }
    if (!began) return;
  }
  // The settings window lies over the board: a press on it is not a tap on a bottle.
  if (_blockedByWindow) return;
  Bottle* bottle = GetHitBottle(at);
  if (!bottle || !_baseTray) return;
  if (!bottle->IsUnlocked()) {
    const auto& sounds = SettingsFacade::Instance().JuiceSettings().InteractionSounds();
    InteractionFeedback::Play(GetObject(), engine::HapticTypes::Warning,
                              sounds.LockedBottleClickSound);
    bottle->LockedShake();
    bottle->HighlightBlockers();
    return;
  }
  if (!_baseTray->HasCellsToPreoccupy()) {
    _baseTray->NoAvailableCellAlert();
    return;
  }
  TrayCell* cell = _baseTray->GetCellToPreoccupy();
  if (!cell) return;
  const auto& sounds = SettingsFacade::Instance().JuiceSettings().InteractionSounds();
  InteractionFeedback::Play(GetObject(), engine::HapticTypes::Selection,
                            sounds.UnlockedBottleClickSound);
  _baseTray->PreoccupyCell(cell, bottle);
  engine::Ref<BaseTray> tray = _baseTray;
  engine::Ref<TrayCell> target = cell;
  bottle->Move(cell).OnComplete([tray, target] {
    if (tray && target) tray->OccupyCell(target.Get());
  });
}

Bottle* Player::GetHitBottle(glm::vec2 screenPosition) {
  const std::optional<engine::Ray> ray = TapRay::At(GetWorld(), screenPosition);
  if (!ray) return nullptr;
  auto& physics = GetWorld().System<engine::Physics>();
  auto hit = TapRay::Cast(GetWorld(), *ray, _bottleMask);
  if (!hit) {
    // A forgiving tap: a bottle just beside the ray is still found.
    const auto& controls = SettingsFacade::Instance().ControlsSettings();
    const glm::vec3 half(0, controls.CapsuleHeight() / 2, 0);
    hit = physics.CapsuleCast(ray->origin + half, ray->origin - half, controls.CapsuleRadius(),
                              ray->direction, TapRay::kReach, _bottleMask);
  }
  if (!hit || !hit->collider) return nullptr;
  auto* referer = hit->collider->GetComponent<BottleReferer>();
  return referer ? referer->Bottle() : nullptr;
}

}  // namespace game
