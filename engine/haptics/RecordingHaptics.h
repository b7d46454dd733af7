#pragma once
#include <optional>
#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Remembers what was played, in order, for tests to read.
class RecordingHaptics final : public HapticsBackend {
 public:
  // One entry per request: the impulse, or empty for the default vibration.
  const std::vector<std::optional<HapticTypes>>& Played() const { return _played; }
  void Clear() { _played.clear(); }
  std::string_view Name() const override { return "recording"; }

 protected:
  void Impulse(HapticTypes type) override { _played.emplace_back(type); }
  void Vibrate() override { _played.emplace_back(std::nullopt); }

 private:
  std::vector<std::optional<HapticTypes>> _played;
};

}  // namespace engine
