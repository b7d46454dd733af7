#pragma once
#include <memory>

#include "engine/haptics/HapticsBackend.h"

struct _SDL_GameController;

namespace engine {

// Game-controller rumble through SDL. Holds the first controller that can rumble, and looks
// for another when that one is unplugged.
class RumbleHaptics final : public HapticsBackend {
 public:
  // Null when SDL's controller support does not start or no controller is present.
  static std::unique_ptr<RumbleHaptics> Open();
  ~RumbleHaptics() override;
  std::string_view Name() const override { return "rumble"; }

  // Motor strengths 0..1 and milliseconds for an impulse kind.
  struct Pulse {
    float low, high;
    int milliseconds;
  };
  static Pulse PulseOf(HapticTypes type);
  static constexpr Pulse DefaultVibration{0.8f, 0.8f, 400};

 protected:
  void Impulse(HapticTypes type) override;
  void Vibrate() override;

 private:
  RumbleHaptics() = default;
  bool Attach();
  void Rumble(const Pulse& pulse);

  _SDL_GameController* _controller = nullptr;
};

}  // namespace engine
