#pragma once
#include <memory>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// The phone's vibration through the browser's navigator.vibrate, which takes durations only.
class WebHaptics final : public HapticsBackend {
 public:
  // Null where the browser has no navigator.vibrate.
  static std::unique_ptr<WebHaptics> Open();
  std::string_view Name() const override { return "vibrate"; }

  // Milliseconds for an impulse kind: short ticks for feedback, longer buzzes for outcomes.
  static int MillisecondsOf(HapticTypes type);
  static constexpr int DefaultVibrationMs = 400;

 protected:
  void Impulse(HapticTypes type) override;
  void Vibrate() override;

 private:
  WebHaptics() = default;
};

}  // namespace engine
