#pragma once
#include "engine/core/Component.h"

namespace game {

// Base of every panel of the interface. The plain element only switches its object on and
// off; the alternative pair is used around pop-ups and may be refused by a panel.
class UIElement : public engine::Component {
  ENGINE_COMPONENT(UIElement)
 public:
  virtual bool SetActiveOnAlts() const { return true; }
  virtual void Show();
  virtual void AltShow();
  virtual void Hide();
  virtual void AltHide();
  virtual void OnShow() {}
  virtual void OnHide() {}
};

}  // namespace game
