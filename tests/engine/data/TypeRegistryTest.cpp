#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"

namespace {

std::unique_ptr<engine::Component> MakeNothing() {
  return nullptr;
}
std::unique_ptr<engine::Component> MakeOther() {
  return nullptr;
}

// Content names a type by its name only, so a second type under a taken name would win or
// lose silently depending on link order; the program stops at start instead and says who.
TEST(TypeRegistryTest, TwoTypesUnderOneNameStopTheProgramNamingBoth) {
  auto& registry = engine::TypeRegistry::Instance();
  EXPECT_DEATH(
      {
        registry.RegisterComponent("TwiceNamed", MakeNothing,
                                   {"first::Widget", __FILE__, __LINE__});
        registry.RegisterComponent("TwiceNamed", MakeOther, {"second::Widget", __FILE__, __LINE__});
      },
      "two component types are registered as 'TwiceNamed': first::Widget "
      "\\(.*TypeRegistryTest.cpp:[0-9]+\\) and second::Widget \\(.*TypeRegistryTest.cpp:[0-9]+\\)");
  // The same factory again is the same type, not a clash.
  registry.RegisterComponent("OnceNamed", MakeNothing, {"first::Widget", __FILE__, __LINE__});
  registry.RegisterComponent("OnceNamed", MakeNothing, {"first::Widget", __FILE__, __LINE__});
  EXPECT_TRUE(registry.HasComponent("OnceNamed"));
}

}  // namespace
