#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/UITrophyRoad.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;

namespace {

// The main menu's trophy road in the shipped game: four markers and the trophy.
struct Road : e2e_testing::Game {
  Road() : e2e_testing::Game(e2e_testing::ShippedTutorialCount()) {}

  game::UITrophyRoad* Panel() {
    engine::Object* canvas = w->Find("Canvas");
    engine::Transform* t = canvas ? canvas->GetTransform().Find("Trophy Road") : nullptr;
    return t ? t->GetObject().GetComponent<game::UITrophyRoad>() : nullptr;
  }
  engine::CanvasGroup* Mark(int marker, const char* mark) {
    const std::string name = marker == 4 ? "Trophy" : "Marker " + std::to_string(marker + 1);
    engine::Transform* t =
        w->Find("Canvas")->GetTransform().Find("Trophy Road/" + name + "/" + mark);
    return t ? t->GetObject().GetComponent<engine::CanvasGroup>() : nullptr;
  }
  float Alpha(int marker, const char* mark) {
    engine::CanvasGroup* g = Mark(marker, mark);
    return g ? g->Alpha() : -1;
  }
  // Shown afresh after a hide, with the saved level index given. The animation of the
  // showing before runs to its end first: nothing stops it.
  void ShowAt(int level) {
    w.StepSeconds(2);
    Panel()->Hide();
    w.Step();
    w.prefs->SetInt("Level", level);
    Panel()->Show();
  }
};

}  // namespace

TEST(TrophyRoadTest, ItsLengthIsTheMarkersAndTheTrophy) {
  Road r;
  ASSERT_TRUE(r.ReachState(UIState::Start));
  ASSERT_TRUE(r.Panel());
  EXPECT_TRUE(r.Active("Trophy Road")) << "the main menu shows the road";
  EXPECT_EQ(r.Panel()->RoadPoints(), 4);
  EXPECT_EQ(r.Panel()->Length(), 5);
}

// Markers before the place of the saved level on the road are complete, the one at it
// current, those after it upcoming; the step of the last won level animates: the
// previous marker from current to complete, the current one from upcoming to current.
TEST(TrophyRoadTest, TheRoadShowsThePlaceOfTheSavedLevelAndAnimatesTheLastStep) {
  struct Case {
    int level;
    int position;
    int previous;  // the marker that animates to complete; -1 for none
  } cases[] = {
      {0, 0, -1},                        // the very first level: nothing behind
      {1, 1, 0},  {3, 3, 2}, {4, 4, 3},  // at the trophy
      {5, 0, 4},                         // the road starts over: the trophy was the previous step
      {12, 2, 1},
  };
  Road r;
  ASSERT_TRUE(r.ReachState(UIState::Start));
  for (const Case& c : cases) {
    SCOPED_TRACE("saved level " + std::to_string(c.level));
    r.ShowAt(c.level);
    r.w.Step();  // the sequence's first update runs its time-0 calls
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE("marker " + std::to_string(k));
      if (k == c.previous) {
        EXPECT_FLOAT_EQ(r.Alpha(k, "Current"), 1) << "starts as current";
        EXPECT_FLOAT_EQ(r.Alpha(k, "Complete"), 0);
      } else if (k == c.position) {
        EXPECT_FLOAT_EQ(r.Alpha(k, "Next"), 1) << "starts as upcoming";
        EXPECT_FLOAT_EQ(r.Alpha(k, "Current"), 0);
      }
    }
    r.w.StepSeconds(2);
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE("marker " + std::to_string(k));
      const bool complete = k < c.position || k == c.previous;
      EXPECT_FLOAT_EQ(r.Alpha(k, "Complete"), complete ? 1 : 0);
      EXPECT_FLOAT_EQ(r.Alpha(k, "Current"), k == c.position ? 1 : 0);
      EXPECT_FLOAT_EQ(r.Alpha(k, "Next"), k > c.position ? 1 : 0);
      if (k == c.position) {
        EXPECT_NEAR(r.Mark(k, "Current")->GetTransform().LocalScale().x, 1, 1e-4f)
            << "grown to full size";
      }
    }
  }
}

// A second show while the road is visible lays nothing out again; only a show after a
// hide moves it on.
TEST(TrophyRoadTest, ShowingTwiceWithoutAHideLaysTheRoadOutOnce) {
  Road r;
  ASSERT_TRUE(r.ReachState(UIState::Start));
  r.ShowAt(2);
  r.w.StepSeconds(2);
  ASSERT_FLOAT_EQ(r.Alpha(2, "Current"), 1);
  r.w.prefs->SetInt("Level", 3);
  r.Panel()->Show();
  r.UI()->ChangeState(UIState::Start);  // the menu entered again, the road still listed
  r.w.StepSeconds(2);
  EXPECT_FLOAT_EQ(r.Alpha(2, "Current"), 1) << "still where it was laid out";
  EXPECT_FLOAT_EQ(r.Alpha(3, "Current"), 0);
  r.ShowAt(3);
  r.w.StepSeconds(2);
  EXPECT_FLOAT_EQ(r.Alpha(3, "Current"), 1);
  EXPECT_FLOAT_EQ(r.Alpha(2, "Complete"), 1);
}
