#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/TextLabel3D.h"

namespace game {

class Bottle;

// One cell of the tray: its locked and unlocked looks, where a bottle sits, and the
// number of tapes its bottle still needs.
class TrayCell final : public engine::Component {
  ENGINE_COMPONENT(TrayCell)
 public:
  bool Visible() const { return _visible; }
  bool Locked() const { return _locked; }
  engine::Object* BottleDestinationLocation() const { return _bottleDestinationLocation.Get(); }
  Bottle* Occupant() const { return _occupant.Get(); }

  // What the capacity label shows: whether it is shown, its text and its colour.
  bool CapacityTextShown() const { return _capacityTextShown; }
  const std::string& CapacityText() const { return _capacityString; }
  const engine::Color& CapacityTextColor() const { return _capacityTextColor; }

  void UpdateCell(bool locked);
  void UnlockCell();
  void BecomeOccupied(int capacity, const engine::Color& color, Bottle* bottle);
  void UpdateCapacity(int capacity);
  void BecomeFree();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;

 private:
  void ShowLabel();

  bool _visible = true;
  bool _locked = false;
  engine::Ref<engine::Object> _unlockedVisual;
  engine::Ref<engine::Object> _lockedVisual;
  engine::Ref<engine::Object> _bottleDestinationLocation;
  engine::Ref<engine::TextLabel3D> _capacityText;

  engine::Ref<Bottle> _occupant;
  bool _capacityTextShown = false;
  std::string _capacityString;
  engine::Color _capacityTextColor = engine::Color::White();
};

}  // namespace game
