/*
 * Keeps a tray cell's locked look and its capacity label in step with the cell's state. The
 * label's visibility, text and colour live in fields, and ShowLabel copies them to the text
 * object, so a change to them is followed by that call. BecomeOccupied starts a bottle's stay,
 * UpdateCapacity rewrites the number during it, and BecomeFree ends it.
 */
#include "game/board/TrayCell.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/board/Bottle.h"
#include "game/data/SettingsFacade.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TrayCell)

void TrayCell::Visit(engine::Fields& f) {
  f("_visible", _visible);
  f("_locked", _locked);
  f("_unlockedVisual", _unlockedVisual);
  f("_lockedVisual", _lockedVisual);
  f("_bottleDestinationLocation", _bottleDestinationLocation);
  f("_capacityText", _capacityText);
}

void TrayCell::Awake() {
  _capacityTextShown = false;
  ShowLabel();
}

void TrayCell::ShowLabel() {
  if (!_capacityText) return;
  _capacityText->GetObject().SetActive(_capacityTextShown);
  _capacityText->SetText(_capacityString);
  _capacityText->SetColor(_capacityTextColor);
}

void TrayCell::UpdateCell(bool locked) {
  _locked = locked;
  if (_unlockedVisual) _unlockedVisual->SetActive(!locked);
  if (_lockedVisual) _lockedVisual->SetActive(locked);
}

void TrayCell::UnlockCell() {
  UpdateCell(false);
  // The cell is already unlocked here, so a missing effect costs only the visual.
  const auto& vfx = SettingsFacade::Instance().JuiceSettings().VFX().UnlockTrayCellVfx;
  if (!vfx) return;
  if (engine::Object* effect = GetWorld().Instantiate(*vfx)) {
    // Upright at the cell whatever the template's own turn, as bottles' effects come out.
    effect->GetTransform().SetPosition(GetTransform().Position());
    effect->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  }
}

void TrayCell::BecomeOccupied(int capacity, const engine::Color& color, Bottle* bottle) {
  _capacityTextShown = true;
  _capacityString = std::to_string(capacity);
  _capacityTextColor = color;
  _occupant = bottle;
  ShowLabel();
}

void TrayCell::UpdateCapacity(int capacity) {
  // A capacity of 3 gives "3", while 0 gives an empty text and leaves both the label's shown state
  // and the occupant as they are until BecomeFree.
  _capacityString = capacity == 0 ? std::string() : std::to_string(capacity);
  ShowLabel();
}

void TrayCell::BecomeFree() {
  _capacityTextShown = false;
  _occupant = nullptr;
  ShowLabel();
}

}  // namespace game
