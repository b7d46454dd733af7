#include "game/board/ColorSymbol.h"

#include "engine/core/Object.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "game/board/Bottle.h"
#include "game/board/Tape.h"
#include "game/board/TrayCell.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ColorSymbol)

void ColorSymbol::Visit(engine::Fields& f) {
  f("_renderer", _renderer);
}

void ColorSymbol::Awake() {
  _bottle = GetObject().GetComponentInParent<Bottle>();
  if (!_bottle) _tape = GetObject().GetComponentInParent<Tape>();
  // A tape parked off the line is hidden by switching its renderer off; its symbol goes too.
  if (_tape) _ownerRenderer = _tape->GetComponent<engine::Renderer>();
  if (!_bottle && !_tape) _cell = GetObject().GetComponentInParent<TrayCell>();
  if (_renderer) _renderer->SetEnabled(false);
}

void ColorSymbol::Start() {
  // The switch is read once and then followed, not read from the store every frame.
  if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) {
    _on = prefs->ColorSymbolsEnabled();
    prefs->ColorSymbolsEnabledChanged.Subscribe(this, &ColorSymbol::OnSwitched);
  }
  SetLateUpdating(_on);
  Refresh();
}

void ColorSymbol::OnDestroy() {
  if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) {
    prefs->ColorSymbolsEnabledChanged.Unsubscribe(this, &ColorSymbol::OnSwitched);
  }
}

void ColorSymbol::OnSwitched(bool on) {
  _on = on;
  // Switched off, nothing can change what is shown: the frame need not ask.
  SetLateUpdating(on);
  Refresh();
}

// A tape learns its colour after it is made and a cell's changes with its occupant.
void ColorSymbol::LateUpdate() {
  if (Source() != _shown) Refresh();
}

const ColorData* ColorSymbol::Source() const {
  if (!_on || (_ownerRenderer && !_ownerRenderer->Enabled())) return nullptr;
  if (_bottle) return _bottle->ColorData();
  if (_tape) return _tape->ColorData();
  if (_cell && _cell->CapacityTextShown() && _cell->Occupant()) {
    return _cell->Occupant()->ColorData();
  }
  return nullptr;
}

void ColorSymbol::Refresh() {
  const ColorData* color = Source();
  _shown = color;
  if (!_renderer) return;
  if (color && !color->Symbol()) color = nullptr;  // a colour without a symbol shows none
  if (color) _renderer->SetSharedMaterial(color->Symbol());
  _renderer->SetEnabled(color != nullptr);
}

}  // namespace game
