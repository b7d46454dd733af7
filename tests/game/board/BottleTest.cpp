/*
 * Plays a bottle's life with the real animations: the jump into a cell, the tapes that squeeze it,
 * the take-off and its removal. The tests tap and tie through the fixture, step the world for a
 * given time and then read blend weights, labels, cell state and announcements. Times such as 0.7
 * seconds for the jump have to outlast the animations they wait for. Shorter ones are chosen to
 * land in the middle of a phase. Other tests cover the shake of a locked bottle, setting a bottle
 * up from a colour and a kind, and the materials that show the lock state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Operations.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/Bottle.h"
#include "game/board/Tape.h"
#include "game/data/SettingsFacade.h"
#include "tests/game/board/BoardFixtures.h"

using namespace board_testing;
using game::Bottle;

namespace {

// The name must belong to a node with a skinned renderer, since the result is used unchecked.
// Among several bottles it reads the first match.
float Weight(engine::Object* root, const std::string& name) {
  return Find<engine::SkinnedMeshRenderer>(root, name)->GetBlendShapeWeight(0);
}

// Records what a bottle announces, and whether it was still there when it did.
struct Announcements {
  // The callbacks hold this object's address, so it must not be copied or moved while the bottle
  // can still announce something.
  explicit Announcements(Bottle* b) {
    b->BottleDestroyedEvent.Subscribe([this](Bottle* x) {
      ++destroyed;
      // Has to be read inside the event: by the time the test looks, it could no longer tell which
      // came first, the announcement or the removal.
      aliveAtDestroyedEvent = !x->GetObject().IsDestroying();
    });
    b->BottleTakenEvent.Subscribe([this](Bottle*) { ++taken; });
  }
  int destroyed = 0;
  int taken = 0;
  bool aliveAtDestroyedEvent = false;
};

}  // namespace

TEST(BottleTest, MoveJumpsIntoTheCellAndOnlyThenTakesTapes) {
  TrayFixture f(2, {{"Red", 3}}, {"Red"});
  Bottle* b = f.B(0);
  Announcements said(b);
  // Everything checked before the next step happens within the tap itself: the announcement, the
  // collider, the new parent and the label.
  game::TrayCell* cell = f.Tap(0);
  EXPECT_EQ(said.taken, 1);
  EXPECT_FALSE(b->IsUnlocked());
  EXPECT_FALSE(Find<engine::BoxCollider>(f.root, "b0")->Enabled()) << "taps no longer hit it";
  EXPECT_EQ(b->GetTransform().Parent(), &cell->BottleDestinationLocation()->GetTransform());
  EXPECT_TRUE(cell->CapacityTextShown());
  EXPECT_EQ(cell->CapacityText(), "3");
  // Both cells have a "Label"; the search meets c0's first, and c0 is where the bottle went.
  auto* label = Find<engine::TextLabel3D>(f.root, "Label");
  EXPECT_EQ(label->Text(), "3");
  EXPECT_EQ(label->GetColor(), b->ColorData()->Color());

  f.w.Step();
  EXPECT_EQ(f.Tie(f.T(0)), nullptr) << "offered a tape while flying";
  // Long enough for the jump to end, which is when the fixture marks the cell occupied.
  f.w.StepSeconds(0.7);
  EXPECT_EQ(b->GetTransform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_NEAR(b->GetTransform().LocalEulerAngles().x, 90, 0.01);
  EXPECT_NEAR(f.B(0)->GetTransform().Find("Pivot")->LocalScale().x,
              b->BottleData()->ScaleOnTray().x, 1e-4);
  // The same tape that was refused in flight is accepted now.
  EXPECT_EQ(f.Tie(f.T(0)), b);
}

// Capacity 1 and two quick tapes on capacity 2 both end in one squeeze to full and one
// take-off; the label counts down and the cell is freed once.
TEST(BottleTest, TheLastTapeSqueezesFullFreesTheCellAndAnnouncesBeforeLeaving) {
  // The ties run from back to back to 40 frames apart, and the end state must be the same whatever
  // the gap.
  struct Case {
    int capacity;
    int frameGap;  // frames between the ties
  } cases[] = {{1, 0}, {2, 1}, {2, 40}, {3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("capacity " + std::to_string(c.capacity) + ", gap " + std::to_string(c.frameGap));
    std::vector<std::string> tapes(static_cast<size_t>(c.capacity), "Blue");
    TrayFixture f(1, {{"Blue", c.capacity}}, tapes);
    Bottle* b = f.B(0);
    // Turns false once the bottle is destroyed, so it can still be asked at the end, when `b` must
    // not be used.
    engine::Ref<Bottle> ref(b);
    Announcements said(b);
    game::TrayCell* cell = f.Tap(0);
    f.w.StepSeconds(0.7);
    for (int i = 0; i < c.capacity; ++i) {
      // An assertion, because the rest of the case means nothing if a tape goes astray.
      ASSERT_EQ(f.Tie(f.T(i)), b);
      if (i == c.capacity - 1) {
        // Releasing: no longer reserved, still occupied while it squeezes.
        EXPECT_TRUE(f.tray->HasCellsToPreoccupy());
        EXPECT_FALSE(f.tray->HasCellsToOccupy());
        EXPECT_EQ(f.Next(), "none");
      }
      f.w.StepFrames(c.frameGap);
    }
    EXPECT_EQ(b->LeftCapacity(), 0);
    f.w.StepSeconds(1.0);
    EXPECT_EQ(said.destroyed, 1);
    EXPECT_TRUE(said.aliveAtDestroyedEvent);
    EXPECT_TRUE(f.tray->HasCellsToOccupy());
    EXPECT_EQ(f.Next(), "c0");
    EXPECT_FALSE(cell->CapacityTextShown());
    EXPECT_EQ(cell->Occupant(), nullptr);
    EXPECT_FLOAT_EQ(Weight(f.root, "Body"), 100);
    // With capacity 2, pieces 0 and 1 are on and have reached 20, the end of their range, while
    // pieces 2 and 3 were never switched on.
    for (int i = 0; i < 4; ++i) {
      auto* piece = Find<engine::SkinnedMeshRenderer>(f.root, "Piece" + std::to_string(i));
      EXPECT_EQ(piece->Enabled(), i < c.capacity) << "piece " << i;
      if (i < c.capacity) {
        EXPECT_NEAR(piece->GetBlendShapeWeight(0), 20, 1e-3) << "piece " << i;
      }
    }
    for (int i = 0; i < c.capacity; ++i) EXPECT_EQ(f.T(i), nullptr) << "tape " << i << " left";
    // The take-off clip's closing event destroys the bottle.
    ASSERT_TRUE(ref);
    // The fixture's bottle has no animator, so the test invokes the clip's closing event by hand.
    EXPECT_TRUE(
        engine::Operations::Instance().Invoke(b->GetObject(), "OnTakeOffAnimationComplete"));
    f.w.Step();
    EXPECT_FALSE(ref);
  }
}

TEST(BottleTest, EachTieSqueezesTheBodyOneEqualStep) {
  // Capacity 4 with three tapes keeps the bottle short of full, so no take-off disturbs the
  // weights.
  TrayFixture f(1, {{"Red", 4}}, {"Red", "Red", "Red"});
  f.Tap(0);
  f.w.StepSeconds(0.7);
  // Each tie is worth 100 / 4 = 25 of the body's weight.
  const float expected[] = {25, 50, 75};
  for (int i = 0; i < 3; ++i) {
    f.Tie(f.T(i));
    f.w.StepSeconds(1.0);
    EXPECT_NEAR(Weight(f.root, "Body"), expected[i], 1e-3);
    // Every tied piece moves along its range by the same share: 80 - 60 * tied / 4.
    for (int p = 0; p <= i; ++p) {
      // After the second tie (i = 1) pieces 0 and 1 both stand at 80 - 15 * 2 = 50: a piece tied
      // later joins at the same weight as the earlier ones.
      EXPECT_NEAR(Weight(f.root, "Piece" + std::to_string(p)), 80 - 15.0f * (i + 1), 1e-3);
    }
    EXPECT_EQ(f.Cell(0)->CapacityText(), std::to_string(3 - i));
  }
  EXPECT_EQ(f.B(0)->LeftCapacity(), 1);
}

TEST(BottleTest, ALockedShakeStartsAgainFromTheRestingScale) {
  TrayFixture f(1, {{"Red", 3}}, {});
  engine::Transform* pivot = f.B(0)->GetTransform().Find("Pivot");
  f.B(0)->LockedShake();
  // Stops in the middle of the punch, so that the second shake starts from a scale that is not the
  // resting one.
  f.w.StepFrames(5);
  EXPECT_NE(pivot->LocalScale(), glm::vec3(1.0f));
  f.B(0)->LockedShake();
  EXPECT_EQ(pivot->LocalScale(), glm::vec3(1.0f)) << "the running punch was dropped";
  // One tween means the second shake replaced the first instead of running on top of it. If both
  // ran, or the new one took the current scale as its base, the pivot could end away from 1.
  EXPECT_EQ(f.w->System<engine::TweenSystem>().ActiveCount(), 1u);
  f.w.StepSeconds(0.5);
  EXPECT_EQ(pivot->LocalScale(), glm::vec3(1.0f));
}

// Set-up from a colour and a kind: data from the records, the kind's body on, the tape
// material on every tape piece, the old squirt dropped and the colour's spray put, switched
// off until take-off, in the kind's container.
TEST(BottleTest, InitializeSetsTheBottleUpFromItsColourAndKind) {
  json node = BottleNode("b", "Red", 3);
  // A second body for the new kind, alongside the one BottleNode made for Regular.
  node["children"].push_back(Skinned("BodyTall", "bodyTall"));
  // Child 1 is the Squirt container; the node put in it stands for a spray left from an earlier
  // set-up.
  node["children"][1]["children"] = json::array({{{"name", "Old squirt"}}});
  auto& fields = node["components"][2]["fields"];
  fields["_bottleTypeToRenderers"].push_back(
      {{"BottleType", "Tall"}, {"Renderer", "bodyTall"}, {"BottleSquirtVfxContainer", "bsquirt"}});
  // No bottles or tapes are wanted here: the fixture supplies the world and the settings, and the
  // bottle is built separately.
  TrayFixture f(1, std::vector<int>{}, {});
  engine::Object* root = Build(*f.w, node);
  Bottle* b = root->GetComponent<Bottle>();
  f.w.Step();

  b->Initialize("Blue", "Tall");
  const auto& settings = game::SettingsFacade::Instance();
  // Comparing addresses shows that the bottle points at the collection's own record and not at a
  // copy.
  EXPECT_EQ(b->ColorData(), &settings.ColorDataCollection().DataByName("Blue"));
  EXPECT_EQ(b->BottleData(), &settings.BottleDataCollection().DataByName("Tall"));
  // The node said 3; the 4 comes from the Tall record.
  EXPECT_EQ(b->Capacity(), 4);
  EXPECT_EQ(b->CurrentBottleTypeRenderer(), Find<engine::SkinnedMeshRenderer>(root, "BodyTall"));
  EXPECT_FALSE(Find<engine::SkinnedMeshRenderer>(root, "Body")->Enabled());
  EXPECT_TRUE(Find<engine::SkinnedMeshRenderer>(root, "BodyTall")->Enabled());
  for (const auto& piece : b->GetTapeBlends()) {
    EXPECT_EQ(piece.Renderer->SharedMaterial(), b->ColorData()->TapeMaterial().Get());
  }
  f.w.Step();
  engine::Transform* squirt = root->GetTransform().Find("Squirt");
  // Counted after a frame, when the old spray has gone; a count of one also makes the index below
  // valid.
  ASSERT_EQ(squirt->ChildCount(), 1u);
  const engine::Object& spray = squirt->Children()[0]->GetObject();
  EXPECT_EQ(spray.Name(), "Blue Squirt");
  EXPECT_FALSE(spray.ActiveInHierarchy());
}

TEST(BottleTest, TheBodyShowsTheLockStateInTheColoursMaterials) {
  TrayFixture f(1, std::vector<int>{}, {});
  // "low" names "top" as the bottle it depends on, so it starts locked while "top" starts free.
  engine::Object* root =
      Build(*f.w, {{"name", "Pair"},
                   {"children", json::array({BottleNode("top", "Green", 3),
                                             BottleNode("low", "Green", 3, {"top"})})}});
  f.w.Step();
  Bottle* low = Find<Bottle>(root, "low");
  const auto* green = low->ColorData();
  EXPECT_EQ(low->CurrentBottleTypeRenderer()->SharedMaterial(),
            green->InactiveMaterial("Regular").Get());
  EXPECT_EQ(Find<Bottle>(root, "top")->CurrentBottleTypeRenderer()->SharedMaterial(),
            green->ActiveMaterial("Regular").Get());
  // No frame is stepped after this call, so "low" must unlock and change its material within Move
  // itself.
  Find<Bottle>(root, "top")->Move(f.Cell(0));
  EXPECT_TRUE(low->IsUnlocked());
  EXPECT_EQ(low->CurrentBottleTypeRenderer()->SharedMaterial(),
            green->ActiveMaterial("Regular").Get());
}

// A full bottle is past taking tapes: one more offered while its last tape flies in, while
// it squeezes or once it takes off stays where it is, and the bottle still leaves once,
// freeing its cell once, squeezed no further than full.
TEST(BottleTest, AFullBottleIgnoresATapeOfferedWhileItSqueezesOrTakesOff) {
  // The times count from the last tie. The announcement falls between 0.4 and 0.8 seconds, which
  // is why the third case alone expects it to have come already.
  struct Case {
    const char* when;
    double afterLastTie;
    int destroyedBefore;
  } cases[] = {{"last tape flying in", 0.1, 0}, {"squeezing", 0.4, 0}, {"taking off", 0.8, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    // Capacity 1 with two tapes: t0 fills the bottle and t1 is the one too many.
    TrayFixture f(1, {{"Blue", 1}}, {"Blue", "Blue"});
    Bottle* b = f.B(0);
    engine::Ref<Bottle> ref(b);
    Announcements said(b);
    game::TrayCell* cell = f.Tap(0);
    f.w.StepSeconds(0.7);
    ASSERT_EQ(f.Tie(f.T(0)), b);
    f.w.StepSeconds(c.afterLastTie);
    // Stops the case if the animations' timing has shifted so far that the offer would come on the
    // wrong side of the announcement.
    ASSERT_EQ(said.destroyed, c.destroyedBefore);

    engine::Ref<game::Tape> stray(f.T(1));
    engine::Transform* strayParent = stray->GetTransform().Parent();
    int strayFrees = 0;
    // Calls the bottle directly, past the tray's choice, so that the refusal tested is the
    // bottle's own. The callback counts instead of freeing, which keeps a wrongly accepted tape
    // from changing the tray.
    b->TieTape(stray.Get(), [&](game::TrayCell*) { ++strayFrees; });
    EXPECT_EQ(b->LeftCapacity(), 0);
    EXPECT_EQ(stray->GetTransform().Parent(), strayParent) << "the bottle took the tape";

    f.w.StepSeconds(1.0);
    EXPECT_EQ(said.destroyed, 1) << "the take-off still came, once";
    EXPECT_TRUE(stray) << "the offered tape was used up";
    EXPECT_EQ(strayFrees, 0);
    // A second freeing would add another entry to this list even if the count stayed at 0.
    EXPECT_EQ(f.filled, (std::vector<int>{1, 0})) << "occupied once, freed once";
    EXPECT_EQ(cell->Occupant(), nullptr);
    EXPECT_FALSE(cell->CapacityTextShown());
    EXPECT_EQ(f.Next(), "c0");
    EXPECT_FLOAT_EQ(Weight(f.root, "Body"), 100) << "squeezed to full, not past it";
    // Piece1 is the one the extra tape would have switched on.
    EXPECT_FALSE(Find<engine::SkinnedMeshRenderer>(f.root, "Piece1")->Enabled());
    ASSERT_TRUE(ref);
    EXPECT_TRUE(
        engine::Operations::Instance().Invoke(b->GetObject(), "OnTakeOffAnimationComplete"));
    f.w.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(stray);
  }
}
