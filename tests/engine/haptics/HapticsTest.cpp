/*
 * Checks which haptic kind the haptics system passes to its backend, by swapping a recording
 * backend into a test world, and that a headless run gets the backend named "none".
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/haptics/HapticsBackendFactory.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHaptics.h"
#include "tests/support/TestWorld.h"

using engine::HapticTypes;

namespace {

TEST(HapticsTest, KnownKindsAreImpulsesAndOthersTheDefaultVibration) {
  struct Case {
    int value;
    std::optional<HapticTypes> played;
  };
  const Case cases[] = {{0, HapticTypes::Selection},
                        {1, HapticTypes::Success},
                        {2, HapticTypes::Warning},
                        {3, HapticTypes::Failure},
                        {4, HapticTypes::LightImpact},
                        {5, HapticTypes::MediumImpact},
                        {6, HapticTypes::HeavyImpact},
                        {7, std::nullopt},
                        {-1, std::nullopt},
                        {1000, std::nullopt}};
  testing_support::TestWorld w;
  auto& haptics = w->System<engine::HapticsSystem>();
  EXPECT_EQ(haptics.Backend().Name(), "none");
  auto recording = std::make_unique<engine::RecordingHaptics>();
  // SetBackend takes over the ownership, so the raw pointer is kept beforehand to read the
  // recording later.
  auto* rec = recording.get();
  haptics.SetBackend(std::move(recording));
  // The cast lets values outside the table's named kinds, such as 7 or -1, reach Play. They must
  // be recorded too, as an empty optional.
  for (const Case& c : cases) haptics.Play(static_cast<HapticTypes>(c.value));
  // Fatal on purpose: with fewer entries the loop below would index past the end.
  ASSERT_EQ(rec->Played().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(rec->Played()[i], cases[i].played) << "value " << cases[i].value;
  }
  rec->Clear();
  EXPECT_TRUE(rec->Played().empty());
}

TEST(HapticsTest, HeadlessRunsHaveNoDevice) {
  EXPECT_EQ(engine::CreateHapticsBackend(true)->Name(), "none");
}

}  // namespace
