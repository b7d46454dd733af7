#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/data/ColorData.h"

namespace game {

class Bottle;
class Tape;
class TrayCell;

// Draws the symbol of a colour on a bottle, a tape or a tray cell's number, while the
// player has colour symbols switched on, so colours can be told apart by shape as well.
// The colour is the one of the nearest bottle, tape or cell occupant up the parents.
class ColorSymbol final : public engine::Component {
  ENGINE_COMPONENT(ColorSymbol)
 public:
  // The colour whose symbol is drawn, or null while none is.
  const ColorData* Shown() const { return _shown; }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnSwitched(bool on);
  const ColorData* Source() const;
  void Refresh();

  engine::Ref<engine::Renderer> _renderer;
  engine::Ref<engine::Renderer> _ownerRenderer;
  engine::Ref<Bottle> _bottle;
  engine::Ref<Tape> _tape;
  engine::Ref<TrayCell> _cell;
  bool _on = false;
  const ColorData* _shown = nullptr;
};

}  // namespace game
