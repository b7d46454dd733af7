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

 protected:
  virtual void Impulse(HapticTypes type) = 0;
  virtual void Vibrate() = 0;
};

}  // namespace engine
