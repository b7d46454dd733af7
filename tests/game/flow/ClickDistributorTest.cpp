/*
 * Tests how ClickDistributor hands pointer events to buttons chosen by index. The fixture builds
 * one object carrying the distributor, with two real buttons as children; the order of
 * _distributeForButtons makes play index 0 and shop index 1. Each button is watched twice, by a
 * recorder of raw pointer events and by an OnClick subscriber, so a test sees both what was
 * relayed and whether the button took it as a click.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/flow/ClickDistributor.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/game/flow/UIFixtures.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;

namespace {

// The id also serves as the object's name, by which the fixture finds the child again. Only x
// differs between buttons, so a world position tells them apart.
json ButtonNode(const std::string& id, float x) {
  json colors = {{"normal", {1, 1, 1, 1}},
                 {"highlighted", {1, 1, 1, 1}},
                 {"pressed", {1, 1, 1, 1}},
                 {"disabled", {1, 1, 1, 1}},
                 {"fadeDuration", 0.1}};
  return {{"name", id},
          {"id", id},
          {"transform", {{"position", {x, 2, 3}}}},
          {"components",
           json::array({ui_testing::Component(
               "Button",
               {{"_interactable", true}, {"_colors", colors}, {"_targetGraphic", nullptr}})})}};
}

// Two real buttons a tap zone may stand for, each also noting every pointer event.
class ClickDistributorTest : public ::testing::Test {
 protected:
  ClickDistributorTest() {
    json root = {
        {"name", "Zones"},
        {"components", json::array({ui_testing::Component(
                           "ClickDistributor", {{"_distributeForButtons", {"play", "shop"}}})})},
        {"children", json::array({ButtonNode("play", 10), ButtonNode("shop", 20)})}};
    engine::Object* o = board_testing::Build(*w, root);
    distributor = o->GetComponent<game::ClickDistributor>();
    // Same order as in _distributeForButtons, so recorders[i] belongs to the button at index i.
    for (const char* name : {"play", "shop"}) {
      engine::Object& b = o->GetTransform().Find(name)->GetObject();
      recorders.push_back(b.AddComponent<ui_fixture::Recorder>());
      // The name is captured by value because the loop variable is gone by the time a click
      // arrives.
      b.GetComponent<engine::Button>()->OnClick.Subscribe(
          [this, name] { clicked.push_back(name); });
    }
    w.Step();
  }
  testing_support::TestWorld w;
  game::ClickDistributor* distributor = nullptr;
  std::vector<ui_fixture::Recorder*> recorders;
  std::vector<std::string> clicked;
};

TEST_F(ClickDistributorTest, RelaysEachKindToTheButtonOfItsIndexAndIgnoresOthers) {
  engine::PointerEventData data;
  distributor->PropagateEventTo<engine::PointerDownHandler>(1, data);
  distributor->PropagateEventTo<engine::PointerUpHandler>(1, data);
  distributor->PropagateEventTo<engine::PointerClickHandler>(1, data);
  // These are the nearest indices on either side of the valid 0 and 1. The exact lists below would
  // show any event they let through.
  for (int outside : {-1, 2}) {
    distributor->PropagateEventTo<engine::PointerClickHandler>(outside, data);
    distributor->PropagateEventTo<engine::PointerDownHandler>(outside, data);
  }
  EXPECT_EQ(recorders[1]->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_TRUE(recorders[0]->events.empty());
  // Down, up and click together raise OnClick once.
  EXPECT_EQ(clicked, (std::vector<std::string>{"shop"}));
}

TEST_F(ClickDistributorTest, PositionOfTargetIsTheButtonsWorldPositionOrZero) {
  EXPECT_EQ(distributor->PositionOfTarget(0), glm::vec3(10, 2, 3));
  EXPECT_EQ(distributor->PositionOfTarget(1), glm::vec3(20, 2, 3));
  // No button stands at the origin, so zero can only be the fallback for an index out of range.
  EXPECT_EQ(distributor->PositionOfTarget(-1), glm::vec3(0));
  EXPECT_EQ(distributor->PositionOfTarget(2), glm::vec3(0));
}

}  // namespace
