/*
 * Writes the current frame rate into a text label through a format string.
 */
#include "game/debug/UIFps.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIFps)

void UIFps::Update() {
  const engine::Time& time = GetWorld().GetTime();
  if (time.FrameCount() % 5 != 0 || !_text) return;
  const float dt = time.DeltaTime();
  // The cast truncates: 0.016 s gives 62. A zero delta shows 0 instead of dividing by it.
  const int fps = dt > 0 ? static_cast<int>(1.0f / dt) : 0;
  _text->SetText(engine::Format(_format, {static_cast<int64_t>(fps)}));
}

}  // namespace game
