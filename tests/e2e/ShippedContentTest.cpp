#include <gtest/gtest.h>

#include "engine/data/AssetStore.h"
#include "tests/support/TestWorld.h"
#include "tools/ContentCheck.h"

// Every shipped file loads, and every template and scene builds, with no content error.
TEST(ShippedContentTest, EveryAssetLoadsCleanly) {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  ASSERT_FALSE(assets.List("").empty());
  auto errors = tools::CheckContent(assets);
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
}
