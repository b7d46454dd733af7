#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/tween/Tween.h"
#include "game/data/SoundProfile.h"
#include "game/ui/CustomizableButton.h"

namespace game {

// Press feedback: the control shrinks while held, with a haptic tick and a tap sound on
// the press, and grows back on release or when the pointer slides off. Runs on unscaled
// time, so a paused game still answers.
class ButtonScaler final : public engine::Component {
  ENGINE_COMPONENT(ButtonScaler)
 public:
  void OnPointerDown();
  void OnPointerUp();
  void OnPointerExit();
  void ToPressedState();
  void ToNormalState();

  bool Pressed() const { return _pressed; }
  const glm::vec3& InitScale() const { return _initScale; }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ScaleTo(const glm::vec3& scale);

  glm::vec3 _scaleOnClick{0.9f, 0.9f, 1.0f};
  float _duration = 0.3f;
  engine::AssetRef<SoundProfile> _tapSoundProfile;
  engine::Ref<CustomizableButton> _customizableButton;
  glm::vec3 _initScale{1.0f};
  bool _pressed = false;
  engine::Tween _scaleTween;
};

}  // namespace game
