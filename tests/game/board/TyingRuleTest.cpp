/*
 * Checks two tray decisions as tables of cases: which bottle takes a tape, and when the tray is
 * out of room. Each list of candidates runs through a helper that feeds a fresh rule one bottle at
 * a time, and it is replayed in every order to show that the order has no say. The out-of-room
 * check is a plain function of three counts and needs no rule object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/board/TyingRule.h"

using game::TyingRule;

namespace {

// The candidate picked when the list is offered in the given order, by its place in the list.
int Pick(const std::vector<TyingRule::Candidate>& candidates, const std::vector<int>& offerOrder) {
  TyingRule rule;
  int picked = -1;
  for (int i : offerOrder) {
    // An accepted offer replaces the earlier pick, so the last accepted index is the answer. With
    // needs 3 then 1 both offers are accepted; with 1 then 3 the second is refused.
    if (rule.Offer(candidates[static_cast<size_t>(i)])) picked = i;
  }
  EXPECT_EQ(rule.Picked(), picked >= 0);
  return picked;
}

}  // namespace

// The tray offers its bottles in slot order and the solver in cell order: the pick must not
// depend on which.
TEST(TyingRuleTest, ThePickIsTheSameInEveryOfferOrder) {
  using C = TyingRule::Candidate;
  const C waiting3{true, true, true, 3, 0};
  struct Case {
    const char* what;
    std::vector<C> candidates;
    int pick;
  };
  const Case cases[] = {
      {"the one needing fewer", {waiting3, {true, true, true, 1, 1}}, 1},
      {"equal needs: the first in the tray's order",
       {{true, true, true, 2, 2}, {true, true, true, 2, 0}, {true, true, true, 2, 1}},
       1},
      {"a flying bottle waits", {{false, true, true, 1, 0}, waiting3}, 1},
      {"a full bottle leaving takes no more", {{true, false, true, 0, 0}, waiting3}, 1},
      {"another colour", {{true, true, false, 1, 0}, waiting3}, 1},
      {"no one takes it", {{false, true, true, 1, 0}, {true, true, false, 1, 1}}, -1},
  };
  for (const Case& c : cases) {
    std::vector<int> order(c.candidates.size());
    // next_permutation reaches every order only from an ascending start; three candidates give
    // six.
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    do {
      EXPECT_EQ(Pick(c.candidates, order), c.pick) << c.what;
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(TyingRuleTest, OutOfRoomOnlyWhenEveryCellIsReservedAndOccupied) {
  struct Case {
    const char* what;
    int reserved, occupied;
    bool outOfRoom;
  };
  const Case cases[] = {
      {"every cell waits for tapes", 3, 3, true},
      {"a cell is free to tap into", 2, 2, false},
      {"a bottle is flying in", 3, 2, false},
      {"a full bottle is about to leave", 2, 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TyingRule::OutOfRoom(3, c.reserved, c.occupied), c.outOfRoom) << c.what;
  }
  EXPECT_TRUE(TyingRule::OutOfRoom(0, 0, 0)) << "a tray with no usable cell";
}
