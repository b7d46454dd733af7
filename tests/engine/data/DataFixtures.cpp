/*
 * Registers Sample and Linker so content can name them.
 */
#include "tests/engine/data/DataFixtures.h"

#include "engine/data/TypeRegistry.h"

namespace data_fixtures {
ENGINE_REGISTER_ASSET(Sample)
ENGINE_REGISTER_COMPONENT(Linker)
}  // namespace data_fixtures
