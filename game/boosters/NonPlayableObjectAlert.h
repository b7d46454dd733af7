#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/data/FadeConfiguration.h"

namespace game {

// A short message over the board when a booster tap lands on the bare playing area. It
// never catches the pointer; a second message while it shows only changes the text.
class NonPlayableObjectAlert final : public engine::Component {
  ENGINE_COMPONENT(NonPlayableObjectAlert)
 public:
  bool IsShown() const { return _isShown; }
  const std::string& Text() const;

  void Show(const std::string& text);
  void Hide();
  engine::Routine Co_WaitTillDeath();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;

 private:
  engine::Tween Fade(const FadeConfiguration& config);
  void StopWait();

  engine::Ref<engine::CanvasGroup> _cg;
  engine::Ref<engine::TextLabel> _textField;
  float _lifetime = 1.5f;
  FadeConfiguration _appearConfig;
  FadeConfiguration _disappearConfig;
  bool _isShown = false;
  engine::RoutineHandle _waitRoutine;
};

}  // namespace game
