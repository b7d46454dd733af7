/*
 * Restarts an animation state and asks for a haptic tap on a click; either part is skipped when
 * its animator or manager is absent.
 */
#include "game/ui/UIButtonSkin.h"

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "game/services/HapticManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIButtonSkin)
ENGINE_REGISTER_OPERATION(UIButtonSkin, OnBtnClick)

void UIButtonSkin::Awake() {
  m_animator = GetComponent<engine::Animator>();
}

void UIButtonSkin::OnBtnClick() {
  if (m_animator) m_animator->Play(kShowState, 0, 0);
  if (HapticManager* haptics = HapticManager::Instance()) haptics->PlayButtonTap();
}

}  // namespace game
