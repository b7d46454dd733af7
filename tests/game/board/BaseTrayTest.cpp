/*
 * Checks the tray's bookkeeping one call at a time, with no bottle actually flying. A bottle is
 * sent to the next cell, the cell is then marked occupied, prereleased through its bottle and
 * finally freed, and between those calls the tests read what the tray answers. Colour lookup and
 * the list of bottles on the tray depend on the order in which slots were taken and vacated, so
 * the order of calls in a test is part of what it tests. The last two tests look at single cells:
 * the label and the unlock effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/TrayCell.h"
#include "game/data/SettingsFacade.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

using namespace board_testing;
using game::BaseTray;
using game::Bottle;
using game::TrayCell;

namespace {

// A failed lookup reads as "none", so it shows up as a text mismatch instead of a null
// dereference.
std::string NameOf(const Bottle* b) {
  return b ? b->GetObject().Name() : "none";
}

}  // namespace

// One cell through every state while a second one stays waiting.
TEST(BaseTrayTest, CellStatesDriveTheTraysAnswers) {
  // c0 stays filled for the whole test, so the answers below turn on c1 alone.
  TrayFixture f(2);
  TrayCell* held = f.Send(1);
  f.tray->OccupyCell(held);  // c0 waiting with b1

  // Reserving and occupying are answered separately because they part ways twice: an incoming
  // bottle blocks reserving while the cell can still be occupied, and a releasing one does the
  // reverse. A next cell is offered in the rows where both are true.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool canReserve, canOccupy;
    const char* next;
  };
  // Set by the "incoming" step and read by the later ones, so the steps must run in table order.
  TrayCell* cell = nullptr;
  const Step steps[] = {
      {"free", [] {}, true, true, "c1"},
      {"incoming", [&] { cell = f.Send(0); }, false, true, "none"},
      {"waiting", [&] { f.tray->OccupyCell(cell); }, false, false, "none"},
      {"releasing", [&] { f.tray->PrereleaseCell(f.B(0)); }, true, false, "none"},
      {"free again", [&] { f.tray->FreeCellOccupation(cell); }, true, true, "c1"},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(f.tray->HasCellsToPreoccupy(), s.canReserve) << s.what;
    EXPECT_EQ(f.tray->HasCellsToOccupy(), s.canOccupy) << s.what;
    EXPECT_EQ(f.Next(), s.next) << s.what;
  }
  // Reserving and prereleasing send no count. The 1 is b1 arriving in c0, the 2 is b0 arriving in
  // c1, and the last 1 is c1 being freed.
  EXPECT_EQ(f.filled, (std::vector<int>{1, 2, 1}));
}

TEST(BaseTrayTest, InconsistentCallsFailWithTheirMessageAndChangeNothing) {
  TrayFixture f(3);
  // b0 waiting in c0 is the state each bad call must leave as it was, which the loop checks again
  // after every case.
  TrayCell* c0 = f.Send(0);
  f.tray->OccupyCell(c0);
  struct Case {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[&] { f.tray->PreoccupyCell(c0, f.B(1)); }, "Trying to preoccupy already occupied cell c0"},
      {[&] { f.tray->PrereleaseCell(f.B(2)); }, "Passed parameter does not occupy any cell $b2"},
      {[&] { f.tray->FreeCellOccupation(f.Cell(1)); }, "Trying to free empty cell c1"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached when the call returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(NameOf(f.tray->FindBottleOfColor(f.B(0)->ColorData())), "b0");
    EXPECT_EQ(f.Next(), "c1");
    EXPECT_EQ(f.OnTray(), "b0");
  }
  EXPECT_EQ(f.filled, (std::vector<int>{1}));
  // Occupying twice changes nothing but still reports the count.
  f.tray->OccupyCell(c0);
  EXPECT_EQ(f.filled, (std::vector<int>{1, 1}));
}

// Six bottles of one colour and capacity, so nothing but the slots can decide the order in the
// list.
TEST(BaseTrayTest, OccupiedCellsListInSlotOrderReusingTheLatestVacatedSlot) {
  TrayFixture f(4, std::vector<int>{},
                {{"Red", 3}, {"Red", 3}, {"Red", 3}, {"Red", 3}, {"Red", 3}, {"Red", 3}});
  TrayCell* c[6];
  for (int i = 0; i < 3; ++i) f.tray->OccupyCell(c[i] = f.Send(i));
  EXPECT_EQ(f.OnTray(), "b0 b1 b2");
  f.tray->PrereleaseCell(f.B(0));
  f.tray->FreeCellOccupation(c[0]);
  // Send filled the cell's own occupant and label through BecomeOccupied, so the test clears them
  // by hand; the call before it goes to the tray.
  c[0]->BecomeFree();
  f.tray->OccupyCell(c[3] = f.Send(3));  // into c0's cell, and c0's slot
  EXPECT_EQ(c[3], c[0]);
  EXPECT_EQ(f.OnTray(), "b3 b1 b2");
  // b1 leaves before b2, so slot 1 is vacated first and slot 2 last. That is why b4 lands at the
  // end and b5 then fills the gap between b3 and b4.
  for (int i : {1, 2}) {
    f.tray->PrereleaseCell(f.B(i));
    f.tray->FreeCellOccupation(c[i]);
    c[i]->BecomeFree();
  }
  f.tray->OccupyCell(c[4] = f.Send(4));  // the slot b2 left, vacated last
  EXPECT_EQ(f.OnTray(), "b3 b4");
  f.tray->OccupyCell(c[5] = f.Send(5));
  EXPECT_EQ(f.OnTray(), "b3 b5 b4");
}

TEST(BaseTrayTest, ATapeGoesToTheArrivedBottleOfItsColourClosestToFull) {
  // b0 Red 3, b1 Red 3, b2 Blue 2, b3 Red 1.
  TrayFixture f(4);
  // Colours are matched by the address of their record, which bottles of one colour share: b0's
  // record also finds b3.
  const game::ColorData* red = f.B(0)->ColorData();
  const game::ColorData* blue = f.B(2)->ColorData();
  TrayCell* c0 = f.Send(0);
  TrayCell* c1 = f.Send(3);
  EXPECT_EQ(f.tray->FindBottleOfColor(red), nullptr) << "offered while flying";
  f.tray->OccupyCell(c0);
  EXPECT_EQ(NameOf(f.tray->FindBottleOfColor(red)), "b0");
  f.tray->OccupyCell(c1);
  EXPECT_EQ(NameOf(f.tray->FindBottleOfColor(red)), "b3") << "needs 1, before b0 needing 3";
  EXPECT_EQ(f.tray->FindBottleOfColor(blue), nullptr);
  f.tray->OccupyCell(f.Send(2));
  EXPECT_EQ(NameOf(f.tray->FindBottleOfColor(blue)), "b2");

  // The releasing cell reports no need; the others do, in set order.
  f.tray->PrereleaseCell(f.B(3));
  auto needs = f.tray->FilledCellsColorsToLeftAmount();
  std::vector<std::pair<const game::ColorData*, int>> expected = {{red, 3}, {blue, 2}};
  EXPECT_EQ(needs, expected);
}

TEST(BaseTrayTest, EqualNeedsGoToTheReservationFirstInMapOrder) {
  TrayFixture f(3);  // b0 and b1 both Red needing 3
  const game::ColorData* red = f.B(0)->ColorData();
  // The blue b2 takes the first reservation so that giving it up later opens a place ahead of b0.
  TrayCell* c0 = f.Send(2);
  f.tray->OccupyCell(c0);
  f.tray->OccupyCell(f.Send(0));
  EXPECT_EQ(NameOf(f.tray->FindBottleOfColor(red)), "b0");
  // b2 gets its last tape: its reservation's slot goes to b1, reserved after b0.
  f.tray->PrereleaseCell(f.B(2));
  // c0 is still releasing and c1 holds b0, so b1 gets c2. Both red bottles need 3, and b1 wins
  // although b0 arrived earlier.
  TrayCell* c2 = f.Send(1);
  EXPECT_EQ(c2, f.Cell(2));
  f.tray->OccupyCell(c2);
  EXPECT_EQ(NameOf(f.tray->FindBottleOfColor(red)), "b1");
}

TEST(BaseTrayTest, LockedCellsAreUnusableUntilUnlockedInListOrder) {
  // The fixture only checks whether an index is in this list, so its order means nothing;
  // unlocking follows the tray's own cell list.
  TrayFixture f(4, {1, 3, 2});
  EXPECT_EQ(f.tray->UnlockedCellsAmount(), 1);
  EXPECT_EQ(f.tray->LockedCellsAmount(), 3);
  // Reads the first two children by position, so CellNode must keep Unlocked first and Locked
  // second.
  auto looks = [&](int i) {
    auto& children = f.Cell(i)->GetTransform().Children();
    return std::pair{children[0]->GetObject().ActiveSelf(), children[1]->GetObject().ActiveSelf()};
  };
  EXPECT_EQ(looks(0), (std::pair{true, false}));
  EXPECT_EQ(looks(1), (std::pair{false, true}));

  f.tray->OccupyCell(f.Send(0));
  EXPECT_FALSE(f.tray->HasCellsToPreoccupy());
  EXPECT_EQ(f.Next(), "none");
  f.tray->UnlockCell();
  EXPECT_EQ(f.Next(), "c1");
  EXPECT_EQ(looks(1), (std::pair{true, false}));
  f.tray->UnlockCell();
  EXPECT_EQ(f.tray->LockedCellsAmount(), 1);
  EXPECT_FALSE(f.Cell(2)->Locked());
  EXPECT_TRUE(f.Cell(3)->Locked()) << "c2 comes after c1 in the list, whatever its place";
}

TEST(BaseTrayTest, ATrayWithEveryCellLockedHasNoRoom) {
  TrayFixture f(2, {0, 1});
  EXPECT_FALSE(f.tray->HasCellsToPreoccupy());
  EXPECT_FALSE(f.tray->HasCellsToOccupy());
  EXPECT_EQ(f.Next(), "none");
}

TEST(TrayCellTest, TheLabelShowsTheTapesStillNeededInTheBottlesColour) {
  TrayFixture f(1);
  TrayCell* cell = f.Cell(0);
  EXPECT_FALSE(cell->CapacityTextShown());
  cell->BecomeOccupied(3, engine::Color(1, 0, 0), f.B(0));
  EXPECT_TRUE(cell->CapacityTextShown());
  EXPECT_EQ(cell->CapacityText(), "3");
  EXPECT_EQ(cell->CapacityTextColor(), engine::Color(1, 0, 0));
  EXPECT_EQ(cell->Occupant(), f.B(0));
  // 10 covers two digits; at 0 the label goes blank instead of showing "0".
  struct Case {
    int capacity;
    const char* text;
  } cases[] = {{2, "2"}, {10, "10"}, {0, ""}};
  for (const auto& c : cases) {
    cell->UpdateCapacity(c.capacity);
    EXPECT_EQ(cell->CapacityText(), c.text);
  }
  cell->BecomeFree();
  EXPECT_FALSE(cell->CapacityTextShown());
  EXPECT_EQ(cell->Occupant(), nullptr);
}

TEST(TrayCellTest, TheUnlockEffectComesOutUprightAtTheCell) {
  TrayFixture f(2, {1});
  // The cell is turned as well as the effect, so a rotation taken from either one would show.
  f.Cell(1)->GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 40, 0))));
  const auto& vfx = game::SettingsFacade::Instance().JuiceSettings().VFX().UnlockTrayCellVfx;
  ASSERT_TRUE(vfx);
  vfx->Root()["transform"]["rotation"] = {30, 60, 0};  // an effect authored turned
  f.tray->UnlockCell();
  engine::Object* effect = f.w->Find(vfx->Root().value("name", ""));
  ASSERT_NE(effect, nullptr);
  const glm::quat q = effect->GetTransform().Rotation();
  // q and -q are the same rotation, so an upright effect has |w| = 1. Taking over the cell's 40
  // degrees would give cos 20, about 0.94.
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
  EXPECT_LT(glm::distance(effect->GetTransform().Position(), f.Cell(1)->GetTransform().Position()),
            1e-5f);
}
