/*
 * Registers Recorder in one place, because several test files include its header.
 */
#include "tests/engine/ui/UIFixture.h"

#include "engine/data/TypeRegistry.h"

namespace ui_fixture {
ENGINE_REGISTER_COMPONENT(Recorder)
}  // namespace ui_fixture
