#pragma once
#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Nothing to shake: headless runs and desktops without a rumbling controller.
class NoHaptics final : public HapticsBackend {
 public:
  std::string_view Name() const override { return "none"; }

 protected:
  void Impulse(HapticTypes) override {}
  void Vibrate() override {}
};

}  // namespace engine
