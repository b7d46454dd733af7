#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/Spline.h"
#include "game/board/TrayCell.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"
#include "tests/game/board/BoardFixtures.h"
#include "tools/BoardSandbox.h"

// A shipped level played in the sandbox scene by the greedy tapper, drawn through OpenGL
// on SDL's offscreen driver; the frames are kept as PNGs under the temp directory.

namespace {

// The direction of a colour once its grey part is taken away: the light and the haze wash
// the drawn colours out but keep it.
float Least(glm::vec3 c) {
  return std::min({c.r, c.g, c.b});
}
glm::vec3 Hue(glm::vec3 rgb) {
  const glm::vec3 c = rgb - Least(rgb);
  return glm::length(c) > 0 ? glm::normalize(c) : c;
}

class BoardPicture {
 public:
  explicit BoardPicture(const std::string& level, const e2e_testing::ContentPatch& patch = {})
      : settings(p.w.assets.get()) {
    if (!p.backend) return;
    if (patch) patch(*p.w.assets);
    EXPECT_TRUE(p.w->Scenes().LoadScene("BoardSandbox"));
    sandbox = p.w->FindObjectOfType<tools::BoardSandbox>();
    sandbox->SetLevel("Levels/" + level);
    p.w.Step();
    p.w.StepSeconds(1);
  }
  // One frame of play: a tap when a cell is free and a bottle is worth sending.
  void Play() {
    if (sandbox->Tray()->GetCellToPreoccupy()) {
      if (game::Bottle* b = board_testing::NextBottle(*sandbox->Tray(), *sandbox->Line())) {
        p.w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
      }
    }
    p.w.Step();
  }
  bool Over() const { return sandbox->Won() || sandbox->Lost(); }
  void Save(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "bottlelift-board-pictures";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(p.img.SavePng(dir / (name + ".png"), error)) << error;
  }
  engine::ParticleSystem* Effect(const char* system) {
    return board_testing::Find<engine::ParticleSystem>(sandbox->Board(), system);
  }

  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings;
  tools::BoardSandbox* sandbox = nullptr;
};

}  // namespace

// Mid-play: a take-off's confetti is drawn where its particles are, the occupied cells show
// their capacity in the bottle's colour, and every spawned effect is gone after the win.
TEST(BoardPictureTest, ATakeOffShowsItsParticlesAndTheEffectsGoAway) {
  BoardPicture b("Medium");
  ASSERT_TRUE(b.p.backend);
  ASSERT_TRUE(b.sandbox->Line());
  b.p.Take();
  b.Save("start");
  int frame = 0;
  engine::ParticleSystem* confetti = nullptr;
  for (; frame < 60 * 60 && !b.Over() && !confetti; ++frame) {
    b.Play();
    if (frame == 90) {
      b.p.Take();
      b.Save("playing");
    }
    confetti = b.Effect("Confetti");
  }
  ASSERT_TRUE(confetti) << "no take-off after " << frame << " frames";
  b.p.w.StepFrames(12);
  b.p.Take();
  b.Save("take-off");
  ASSERT_GT(confetti->ParticleCount(), 10u);
  int warm = 0;
  for (const engine::Particle& q : confetti->Particles()) {
    glm::u8vec4 c = b.p.At(b.p.OnScreen(q.position));
    warm += c.r > 215 && c.b < c.r - 30;  // not the ground, not a white cell
  }
  EXPECT_GT(warm, static_cast<int>(confetti->ParticleCount()) / 2);
  int labels = 0;
  for (auto& cell : b.sandbox->Tray()->TrayCells()) {
    if (!cell->CapacityTextShown() || cell->CapacityText().empty()) continue;
    SCOPED_TRACE(cell->GetObject().Name());
    ++labels;
    const glm::vec2 at = b.p.OnScreen(cell->GetTransform().Find("Label")->Position());
    const engine::Color& k = cell->CapacityTextColor();
    const glm::vec3 want = Hue(glm::vec3(k.r, k.g, k.b));
    int inked = 0;
    for (int dx = -20; dx <= 20; dx += 2)
      for (int dy = -12; dy <= 12; dy += 2) {
        glm::u8vec4 c = b.p.At(at + glm::vec2(dx, dy));
        const glm::vec3 rgb(c.r, c.g, c.b);
        const float chroma = std::max({rgb.r, rgb.g, rgb.b}) - Least(rgb);
        inked += chroma > 55 && glm::dot(Hue(rgb), want) > 0.95f;
      }
    EXPECT_GT(inked, 12) << "no number in the bottle's colour under the cell";
  }
  EXPECT_GT(labels, 0);
  for (; frame < 60 * 120 && !b.Over(); ++frame) b.Play();
  EXPECT_TRUE(b.sandbox->Won());
  b.p.w.StepSeconds(3);
  b.p.Take();
  b.Save("won");
  EXPECT_FALSE(b.Effect("Confetti"));
  EXPECT_FALSE(b.Effect("Puff"));
}

// A loss: the tray's bottles show their exclamation marks in the picture.
TEST(BoardPictureTest, ALossShowsTheMarks) {
  BoardPicture b("Locked", e2e_testing::OneCellTimedLocked());  // one usable cell
  ASSERT_TRUE(b.p.backend);
  for (int frame = 0; frame < 600 && !b.Over(); ++frame) {
    const game::ColorData* head = b.sandbox->Line()->PreviewTape()->ColorData();
    if (b.sandbox->Tray()->GetCellToPreoccupy()) {
      for (game::Bottle* bottle : board_testing::FreeBottles(*b.sandbox->Line())) {
        if (bottle->ColorData() == head) continue;
        b.p.w.TapWorldPoint(bottle->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
        break;
      }
    }
    b.p.w.Step();
  }
  ASSERT_TRUE(b.sandbox->Lost());
  b.p.w.StepSeconds(0.5);
  b.p.Take();
  b.Save("lost");
  auto onTray = b.sandbox->Tray()->BottlesOnTray();
  ASSERT_EQ(onTray.size(), 1u);
  EXPECT_TRUE(onTray[0]->GetTransform().Find("ExclamationMark")->GetObject().ActiveInHierarchy());
  // The red mark stands over the bottle: red, not the pink or teal of the board.
  const glm::vec2 bottle = b.p.OnScreen(onTray[0]->GetTransform().Position());
  int red = 0;
  for (int dx = -30; dx <= 30; dx += 2)
    for (int dy = 40; dy <= 220; dy += 2) {
      glm::u8vec4 c = b.p.At(bottle + glm::vec2(dx, dy));
      red += c.r > 200 && c.g < 150 && c.b < 120;
    }
  EXPECT_GT(red, 8);
}

// A tap on a blocked bottle of a shipped level rings the bottles in its way, and the
// rings are drawn beside them.
TEST(BoardPictureTest, ATapOnABlockedBottleRingsItsBlockers) {
  BoardPicture b("Medium");
  ASSERT_TRUE(b.p.backend);
  game::Bottle* blocked = nullptr;
  for (const auto& bottle : b.sandbox->Line()->BottlesPlatforms()[0]->AllBottles()) {
    if (bottle && !bottle->IsUnlocked() && !bottle->DependentOn().empty()) blocked = bottle.Get();
  }
  ASSERT_TRUE(blocked);
  b.p.w.TapWorldPoint(blocked->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
  b.p.w.StepFrames(4);
  b.p.Take();
  b.Save("blocker-highlight");
  for (const auto& blocker : blocked->DependentOn()) {
    SCOPED_TRACE(blocker->GetObject().Name());
    EXPECT_TRUE(blocker->BlockerHaloShown());
    // The pale ring shows on the platform at either side of the bottle's foot.
    int ring = 0;
    for (float side : {-0.6f, 0.6f}) {
      const glm::vec2 at =
          b.p.OnScreen(blocker->GetTransform().Position() + glm::vec3(side, 0.03f, 0));
      for (int dx = -6; dx <= 6; dx += 2)
        for (int dy = -6; dy <= 6; dy += 2) {
          glm::u8vec4 c = b.p.At(at + glm::vec2(dx, dy));
          ring += c.r > 200 && c.g > 185 && c.b < c.g - 25;
        }
    }
    EXPECT_GT(ring, 4);
  }
  EXPECT_FALSE(blocked->IsUnlocked());
}
