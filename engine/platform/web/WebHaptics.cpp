#include "engine/platform/web/WebHaptics.h"

#include <emscripten.h>

namespace engine {

namespace {

// The bodies are JavaScript.
// clang-format off
EM_JS(int, bl_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });

// A browser may refuse (no gesture yet, a setting); the game plays on without it.
EM_JS(void, bl_vibrate, (int ms), {
  try {
    navigator.vibrate(ms);
  } catch (e) {
  }
});
// clang-format on

}  // namespace

std::unique_ptr<WebHaptics> WebHaptics::Open() {
  if (!bl_can_vibrate()) return nullptr;
  return std::unique_ptr<WebHaptics>(new WebHaptics());
}

int WebHaptics::MillisecondsOf(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection:
      return 10;
    case HapticTypes::Success:
      return 60;
    case HapticTypes::Warning:
      return 80;
    case HapticTypes::Failure:
      return 150;
    case HapticTypes::LightImpact:
      return 15;
    case HapticTypes::MediumImpact:
      return 25;
    case HapticTypes::HeavyImpact:
      return 40;
  }
  return DefaultVibrationMs;
}

void WebHaptics::Impulse(HapticTypes type) {
  bl_vibrate(MillisecondsOf(type));
}

void WebHaptics::Vibrate() {
  bl_vibrate(DefaultVibrationMs);
}

}  // namespace engine
