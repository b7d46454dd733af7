#pragma once
#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Nothing to shake: headless runs and desktops without a rumbling controller.
class NoHaptics final : public HapticsBackend {
 public:
  // Not `offered` where the device surely has no vibration (a browser without it): the
  // settings hide their switch. Desktops keep it.
  explicit NoHaptics(bool offered = true) : _offered(offered) {}
  std::string_view Name() const override { return "none"; }
  bool Offered() const override { return _offered; }

 protected:
  void Impulse(HapticTypes) override {}
  void Vibrate() override {}

 private:
  bool _offered;
};

}  // namespace engine
