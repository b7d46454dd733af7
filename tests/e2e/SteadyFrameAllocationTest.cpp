#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioOutputFactory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/board/Tape.h"
#include "game/board/TapesLine.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tools/BoardSandbox.h"

namespace {

// A shipped level, set up as the headless game runs it, whose tapes creep along the belt
// while nobody taps: no frame of that may touch the heap.
TEST(SteadyFrameAllocationTest, ShippedLevelsPlayWithoutHeapAllocation) {
  testing_support::LogCapture log;
  for (const char* level : {"Small", "Medium", "TwoPlatforms"}) {
    SCOPED_TRACE(level);
    testing_support::TestWorld w;
    game_testing::ScopedSettingsStore settings(w.assets.get());
    engine::NullRenderBackend backend;
    w->System<engine::RenderSystem>().SetBackend(&backend);
    w->System<engine::AudioSystem>().SetOutput(engine::CreateAudioOutput(true));
    ASSERT_TRUE(w->Scenes().LoadScene("BoardSandbox"));
    auto* sandbox = w->FindObjectOfType<tools::BoardSandbox>();
    ASSERT_TRUE(sandbox);
    sandbox->SetLevel(std::string("Levels/") + level);
    w.StepSeconds(2);  // set-up, the camera's move, the first tapes on the belt
    ASSERT_TRUE(sandbox->Line() && sandbox->Line()->PreviewTape());
    const glm::vec3 head = sandbox->Line()->PreviewTape()->GetTransform().Position();
    const int frames = backend.Frames();
    const size_t before = bench_support::AllocationCount();
    w.StepFrames(300);
    EXPECT_EQ(bench_support::AllocationCount() - before, 0u);
    // The frames were of play: drawn, with the tapes on the move.
    EXPECT_EQ(backend.Frames() - frames, 300);
    EXPECT_FALSE(backend.LastItems().empty());
    EXPECT_GT(glm::distance(head, sandbox->Line()->PreviewTape()->GetTransform().Position()), 0.5f);
    EXPECT_FALSE(sandbox->Won() || sandbox->Lost());
  }
}

}  // namespace
