/*
 * Picks axis 1 as the main axis and leaves the rest to LayoutGroup.
 */
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public LayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)
 protected:
  int MainAxis() const override { return 1; }
};

}  // namespace engine
