#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/Bottle.h"
#include "game/board/BottlesPlatform.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

using namespace board_testing;
using game::Bottle;
using game::BottlesPlatform;

namespace {

// Top layer: t1 over a and b, t2 over b as well... laid out as
//   layer 1:  t1 (Blue 3)  t2 (Red 3)
//   layer 0:  a (Red 2, under t1)  b (Red 1, under t1 and t2)  c (Blue 2, free)
class PlatformFixture {
 public:
  PlatformFixture() {
    json bottom = LayerNode("bottom", json::array({BottleNode("a", "Red", 2, {"t1"}),
                                                   BottleNode("b", "Red", 1, {"t1", "t2"}),
                                                   BottleNode("c", "Blue", 2)}));
    json top =
        LayerNode("top", json::array({BottleNode("t1", "Blue", 3), BottleNode("t2", "Red", 3)}));
    root = Build(*w, {{"name", "Platform"},
                      {"children", json::array({bottom, top})},
                      {"components",
                       json::array({{{"type", "BottlesPlatform"},
                                     {"fields", {{"_layersBottomToTop", {"bottom", "top"}}}}}})}});
    platform = root->GetComponent<BottlesPlatform>();
    w.Step();
    platform->LevelStarted();
    for (auto& b : platform->AllBottles()) {
      b->BottleUnlockedEvent.Subscribe([this](Bottle* x) { unlocked += x->GetObject().Name(); });
    }
  }
  Bottle* B(const std::string& name) { return Find<Bottle>(root, name); }
  // What a tap does to the platform's lists: the bottle announces it was taken.
  void Take(const std::string& name) { B(name)->BottleTakenEvent.Invoke(B(name)); }
  static std::string Names(const std::vector<engine::Ref<Bottle>>& list) {
    std::string s;
    for (auto& b : list) s += b->GetObject().Name() + " ";
    return s;
  }

  testing_support::TestWorld w;
  engine::Object* root = nullptr;
  BottlesPlatform* platform = nullptr;
  std::string unlocked;
};

}  // namespace

TEST(BottlesPlatformTest, ListsFollowTakesAndUnlocks) {
  PlatformFixture f;
  EXPECT_EQ(f.Names(f.platform->AllBottles()), "a b c t1 t2 ");
  EXPECT_EQ(f.Names(f.platform->ActiveBottles()), "c t1 t2 ");
  EXPECT_TRUE(f.platform->HasLeftBottles());

  struct Step {
    const char* take;
    const char* active;
    const char* left;
    const char* unlocked;  // so far
  } steps[] = {
      {"t1", "c t2 a ", "a b c t2 ", "a"},  // b still waits for t2
      {"c", "t2 a ", "a b t2 ", "a"},
      {"t2", "a b ", "a b ", "ab"},  // its last blocker gone, b joins the end
      {"t2", "a b ", "a b ", "ab"},  // a repeated take changes nothing
      {"b", "a ", "a ", "ab"},
      {"a", "", "", "ab"},
  };
  for (const auto& s : steps) {
    f.Take(s.take);
    EXPECT_EQ(f.Names(f.platform->ActiveBottles()), s.active) << "after " << s.take;
    EXPECT_EQ(f.Names(f.platform->LeftBottles()), s.left) << "after " << s.take;
    EXPECT_EQ(f.unlocked, s.unlocked) << "after " << s.take;
  }
  EXPECT_FALSE(f.platform->HasLeftBottles());
}

TEST(BottlesPlatformTest, FreeBottlesNeedsFewestFirstKeepingFreeOrderOnTies) {
  PlatformFixture f;
  using Needs = std::vector<std::pair<std::string, int>>;
  auto needs = [&] {
    Needs n;
    for (auto& [color, left] : f.platform->AvailableBottlesColorToLeftAmount()) {
      n.emplace_back(color->Name(), left);
    }
    return n;
  };
  EXPECT_EQ(needs(), (Needs{{"Blue", 2}, {"Blue", 3}, {"Red", 3}}));
  f.Take("t1");
  f.Take("t2");
  EXPECT_EQ(needs(), (Needs{{"Red", 1}, {"Blue", 2}, {"Red", 2}}));
  for (const char* b : {"a", "b", "c"}) f.Take(b);
  EXPECT_TRUE(needs().empty());
}

TEST(BottlesPlatformTest, TopToBottomGivesTheLayersOwnLists) {
  PlatformFixture f;
  auto layers = f.platform->BottlesTopToBottom();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(f.Names(*layers[0]), "t1 t2 ");
  EXPECT_EQ(f.Names(*layers[1]), "a b c ");
  auto* bottom = Find<game::BottlesPlatformLayer>(f.root, "bottom");
  EXPECT_EQ(layers[1], &bottom->BottlesInstances());
}

TEST(BottleTest, ABottlePulledOutOfItsBlockersIgnoresThemLater) {
  PlatformFixture f;
  Bottle* b = f.B("b");
  EXPECT_FALSE(b->IsUnlocked());
  b->ClearDependencies();
  EXPECT_TRUE(b->IsUnlocked());
  EXPECT_EQ(f.unlocked, "") << "clearing raises no event";
  f.Take("t2");
  f.Take("t1");
  EXPECT_EQ(f.unlocked, "a") << "b found nothing to remove";
  // Removing a bottle that blocks nothing is ignored.
  f.B("c")->RemoveDependency(f.B("t1"));
  EXPECT_TRUE(f.B("c")->IsUnlocked());
}

TEST(BottleTest, TheExclamationMarkIsHiddenUntilShown) {
  PlatformFixture f;
  auto* mark = &f.B("a")->GetTransform().GetChild(0)->GetObject();
  EXPECT_FALSE(mark->ActiveSelf());
  f.B("a")->ShowExclamationMark();
  EXPECT_TRUE(mark->ActiveSelf());
}

TEST(BottleTest, ADestroyedBottleStopsListeningToItsBlockers) {
  PlatformFixture f;
  Bottle* t2 = f.B("t2");
  // b listens to t2, and the platform listens to every bottle.
  const size_t before = t2->BottleTakenEvent.Count();
  f.w->Destroy(&f.B("b")->GetObject());
  f.w.Step();
  EXPECT_EQ(t2->BottleTakenEvent.Count(), before - 1);
  f.Take("t2");  // must not reach the destroyed bottle
  EXPECT_EQ(f.unlocked, "");
}
