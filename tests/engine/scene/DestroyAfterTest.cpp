#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/scene/DestroyAfter.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Case {
  const char* what;
  float seconds;
  float timeScale;
  int aliveAfter;  // frames it must still be there after
  int goneAfter;   // frames by which it and its children are gone
};

}  // namespace

// The object and its children go once the time has passed in game time, not before; a
// paused game keeps them.
TEST(DestroyAfterTest, DestroysItsObjectOnceTheTimeHasPassed) {
  const Case cases[] = {
      {"half a second", 0.5f, 1, 28, 32},
      {"zero goes on its first frame", 0, 1, 0, 1},
      {"slowed down to half", 0.5f, 0.5f, 58, 62},
      {"paused", 0.1f, 0, 120, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TestWorld w;
    w->GetTime().SetTimeScale(c.timeScale);
    Object* effect = w->CreateObject("Effect");
    Object* child = w->CreateObject("Spark", &effect->GetTransform());
    effect->AddComponent<DestroyAfter>()->SetSeconds(c.seconds);
    Ref<Object> e(effect), s(child);
    w.StepFrames(c.aliveAfter);
    EXPECT_TRUE(e) << "gone too early";
    if (c.goneAfter < 0) continue;
    w.StepFrames(c.goneAfter - c.aliveAfter);
    EXPECT_FALSE(e);
    EXPECT_FALSE(s);
  }
}

// Content sets the time.
TEST(DestroyAfterTest, TheTimeIsReadFromContent) {
  testing_support::TestWorld w;
  Template t;
  t.Root() = {{"name", "Puff"},
              {"components", {{{"type", "DestroyAfter"}, {"fields", {{"_seconds", 0.25}}}}}}};
  Object* puff = w->Instantiate(t);
  ASSERT_TRUE(puff);
  EXPECT_FLOAT_EQ(puff->GetComponent<DestroyAfter>()->Seconds(), 0.25f);
}
