#pragma once

#include <gtest/gtest.h>

#include "engine/data/AssetStore.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

namespace tools_testing {

// The tools' tests read the shipped content and its settings, quietly.
class ShippedContentTest : public testing::Test {
 protected:
  testing_support::LogCapture quiet;
  engine::AssetStore assets{BOTTLELIFT_SOURCE_CONTENT};
  game_testing::ScopedSettingsStore settings{&assets};
};

}  // namespace tools_testing
