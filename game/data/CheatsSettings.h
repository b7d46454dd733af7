#pragma once
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"

namespace game {

// The debug panel's switch for testers (off in what players get) and the on-screen hand
// of screen recordings.
class CheatsSettings final : public engine::Asset {
  ENGINE_ASSET(CheatsSettings)
 public:
  // Whether the debug panel opens from its key and corner press.
  bool PanelEnabled() const { return _panelEnabled; }
  float HandAppearDuration() const { return _handAppearDuration; }
  engine::Ease HandAppearEase() const { return _handAppearEase; }
  float HandHideDuration() const { return _handHideDuration; }
  engine::Ease HandHideEase() const { return _handHideEase; }

  void Visit(engine::Fields& f) override {
    f("_panelEnabled", _panelEnabled);
    f("_handAppearDuration", _handAppearDuration);
    f("_handAppearEase", _handAppearEase);
    f("_handHideDuration", _handHideDuration);
    f("_handHideEase", _handHideEase);
  }

 private:
  bool _panelEnabled = false;
  float _handAppearDuration = 0;
  engine::Ease _handAppearEase = engine::Ease::Unset;
  float _handHideDuration = 0;
  engine::Ease _handHideEase = engine::Ease::Unset;
};

}  // namespace game
