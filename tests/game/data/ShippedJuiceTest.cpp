/*
 * Holds the shipped juice settings to their limits from two sides. The first test reads the
 * authored values through the settings facade and bounds durations and eases. The second spoils a
 * copy of the shipped JSON, loads it through a store of its own and compares the reported error
 * pointers; it never touches the facade, so it installs no settings store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "game/data/SettingsFacade.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using engine::Ease;

// Board motion stays short and springy so nothing lingers when the player moves on.
TEST(ShippedJuiceTest, BoardMotionIsShortWithOvershootingEases) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  game_testing::ScopedSettingsStore scope(&store);
  const auto& juice = game::SettingsFacade::Instance().JuiceSettings();

  struct Motion {
    const char* name;
    float duration;
    Ease ease;
  };
  const std::vector<Motion> motions = {
      {"bottle to cell", juice.Bottles().BottleToCellDuration, juice.Bottles().BottleToCellEase},
      {"bottle squeeze", juice.Bottles().ShrinkDuration, juice.Bottles().ShrinkEase},
      {"tape to bottle", juice.Tapes().ToBottleDuration, juice.Tapes().ToBottleEase},
  };
  for (const auto& m : motions) {
    EXPECT_GE(m.duration, 0.2f) << m.name;
    EXPECT_LE(m.duration, 0.45f) << m.name;
    // These eases run past the end value before settling on it, which gives the springy look.
    EXPECT_TRUE(m.ease == Ease::OutBack || m.ease == Ease::InOutBack || m.ease == Ease::OutElastic)
        << m.name << " should overshoot";
  }
  // Only the duration is bounded for these effects.
  for (const auto* b :
       {&juice.Bottles().LockedShake, &juice.Bottles().BlockerHighlight,
        &juice.Bottles().EnterTrayBounce, &juice.WinScreen().CoinsCountBounceOnIncrement}) {
    EXPECT_GE(b->Duration, 0.2f);
    EXPECT_LE(b->Duration, 0.45f);
  }
  EXPECT_GE(juice.TapesLine().ReorderDuration, 0.2f);
  EXPECT_LE(juice.TapesLine().ReorderDuration, 0.45f);
  // There is no lower bound here, so an even shorter shake passes.
  EXPECT_LE(juice.LoseScreen().CameraShake.Duration, 0.45f) << "losses are brief";
}

TEST(ShippedJuiceTest, AuthoredRangesAndShakesAreReportedWhenOutOfBounds) {
  testing_support::LogCapture quiet;
  engine::AssetStore shipped(engine::AssetStore::DefaultRoot());
  auto doc = *shipped.ReadJson("Settings/Juice Settings");
  auto& coins = doc["fields"]["_winScreen"]["CoinsConfiguration"];
  // Three different faults go into one document: a range whose ends are equal, a range running
  // backwards from 0.5 to 0.4, and a single number that is too large.
  coins["XPositionRange"] = {{"From", 10}, {"To", 10}};
  coins["MoveToEndDuration"] = {{"From", 0.5}, {"To", 0.4}};
  doc["fields"]["_loseScreen"]["CameraShake"]["Randomness"] = 200;

  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  store.AddSource("Settings/Juice Settings", doc);
  (void)store.LoadAny("Settings/Juice Settings");
  std::vector<std::string> pointers;
  for (const auto& e : store.Errors()) {
    EXPECT_EQ(e.file, store.FileName("Settings/Juice Settings"));
    pointers.push_back(e.pointer);
  }
  // The comparison covers order and count too, so a further error or a different reporting order
  // fails. For a bad range the pointer names the range object, not its From or To.
  EXPECT_EQ(pointers,
            (std::vector<std::string>{"/fields/_winScreen/CoinsConfiguration/XPositionRange",
                                      "/fields/_winScreen/CoinsConfiguration/MoveToEndDuration",
                                      "/fields/_loseScreen/CameraShake/Randomness"}));
}
