/*
 * Show asks LimitRanOut which of two child screens fits, hides the other one and opens the chosen
 * one. Hide closes both, whichever was open, before the element itself.
 */
#include "game/ui/UILoseScreens.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTimer.h"
#include "game/flow/MovesTracker.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UILoseScreens)

void UILoseScreens::Visit(engine::Fields& f) {
  f("_noSpaceScreen", _noSpaceScreen);
  f("_limitScreen", _limitScreen);
}

bool UILoseScreens::LimitRanOut() {
  const GameManager* manager = GameManager::Instance();
  const Level* level = manager ? manager->CurLevel() : nullptr;
  if (!level) return false;
  // The test reads what is left, not what ended the level: a Moves level with 0 left gives true,
  // one with 3 left gives false. A missing tracker or timer counts as a limit that still holds.
  switch (level->LoseCondition()) {
    case LoseCondition::Moves:
      return MovesTracker::Instance() && MovesTracker::Instance()->MovesLeft() <= 0;
    case LoseCondition::Time:
      return GameTimer::Instance() && GameTimer::Instance()->SecondsLeft() <= 0;
    default:
      return false;
  }
}

void UILoseScreens::Show() {
  UIElement::Show();
  const bool limit = LimitRanOut();
  UILoseScreenBase* shown = limit ? static_cast<UILoseScreenBase*>(_limitScreen.Get())
                                  : static_cast<UILoseScreenBase*>(_noSpaceScreen.Get());
  UILoseScreenBase* other = limit ? static_cast<UILoseScreenBase*>(_noSpaceScreen.Get())
                                  : static_cast<UILoseScreenBase*>(_limitScreen.Get());
  if (other) other->Hide();
  if (shown) shown->Show();
}

void UILoseScreens::Hide() {
  if (_noSpaceScreen) _noSpaceScreen->Hide();
  if (_limitScreen) _limitScreen->Hide();
  UIElement::Hide();
}

}  // namespace game
