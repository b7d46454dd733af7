#pragma once
#include "engine/data/Fields.h"

namespace engine {

// The impulses a phone's vibration motor offers. Any other value asks for the default
// vibration.
enum class HapticTypes : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::HapticTypes, "Selection", "Success", "Warning", "Failure", "LightImpact",
                  "MediumImpact", "HeavyImpact")
