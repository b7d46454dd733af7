/*
 * Keeps a haptics control in step with the saved setting. Start either removes the control or
 * draws its state, and a click writes the setting and redraws through the same UpdateHaptic.
 */
#include "game/ui/UIButtonHaptic.h"

#include "engine/data/Fields.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/haptics/HapticsSystem.h"
#include "game/services/HapticManager.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIButtonHaptic)
ENGINE_REGISTER_OPERATION(UIButtonHaptic, OnClickBtn)

void UIButtonHaptic::Visit(engine::Fields& f) {
  f("_hapticOnImage", _hapticOnImage);
}

void UIButtonHaptic::Start() {
  // Where nothing can vibrate the control is left out, and the row closes up behind it.
  if (!GetWorld().System<engine::HapticsSystem>().Backend().Offered()) {
    GetObject().SetActive(false);
    return;
  }
  UpdateHaptic();
}

void UIButtonHaptic::UpdateHaptic() {
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  // Without a preferences manager haptics count as off, so the image is hidden and no tap plays.
  const bool on = prefs && prefs->HapticEnabled();
  if (_hapticOnImage) _hapticOnImage->SetActive(on);
  if (!on) return;
  if (HapticManager* haptics = HapticManager::Instance()) haptics->PlayButtonTap();
}

void UIButtonHaptic::OnClickBtn() {
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (!prefs) return;
  // Saved before the redraw, because UpdateHaptic reads the value back from the preferences.
  prefs->SetHapticEnabled(!prefs->HapticEnabled());
  UpdateHaptic();
}

}  // namespace game
