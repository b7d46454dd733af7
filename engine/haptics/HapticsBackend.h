#pragma once
#include <string_view>

#include "engine/haptics/HapticTypes.h"

namespace engine {

// A vibration device. Play sends the seven known impulses to Impulse and anything else to
// Vibrate, so every backend treats unknown kinds alike.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  void Play(HapticTypes type);
  virtual std::string_view Name() const = 0;
  // Whether the player is offered a haptics switch; false where nothing can vibrate.
  virtual bool Offered() const { return true; }

 protected:
  virtual void Impulse(HapticTypes type) = 0;
  virtual void Vibrate() = 0;
};

}  // namespace engine
