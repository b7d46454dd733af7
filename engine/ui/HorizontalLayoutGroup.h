/*
 * Turns the shared layout algorithm into a row by choosing x.
 */
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)
 protected:
  int MainAxis() const override { return 0; }
};

}  // namespace engine
