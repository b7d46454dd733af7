#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/common/SceneSingleton.h"
#include "tests/support/TestWorld.h"

namespace {

class Probe final : public engine::Component, public game::SceneSingleton<Probe> {
  ENGINE_COMPONENT(Probe)
 protected:
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { UnregisterInstance(); }
};

// Only the component itself may fill or clear its slot.
template <class T>
concept FilledFromOutside = requires(T& t) {
  t.RegisterInstance();
};
template <class T>
concept ClearedFromOutside = requires(T& t) {
  t.UnregisterInstance();
};
static_assert(!FilledFromOutside<Probe> && !ClearedFromOutside<Probe>);

// Runs steps on a world: "+a" adds probe a on an active object (it wakes at once), "~a" adds
// it on an inactive object (it never wakes), "-a" destroys a's object and lets the frame
// end, "x" tears the world down.
struct Scene {
  std::unique_ptr<testing_support::TestWorld> w = std::make_unique<testing_support::TestWorld>();
  std::map<std::string, engine::Object*> objects;  // the live ones
  std::map<std::string, const Probe*> probes;

  void Run(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      const std::string name = step.substr(1);
      if (step == "x") {
        w.reset();
        objects.clear();
        probes.clear();
      } else if (step[0] == '-') {
        (*w)->Destroy(objects.at(name));
        w->Step();
        objects.erase(name);
        probes.erase(name);
      } else {
        engine::Object* o = (*w)->CreateObject(name);
        if (step[0] == '~') o->SetActive(false);
        probes[name] = o->AddComponent<Probe>();
        objects[name] = o;
      }
    }
  }
  // The registered probe's name, "none", or "stale" for a pointer to no live probe (matched
  // by address, so a stale one is never read through).
  std::string Registered() const {
    if (!Probe::Instance()) return "none";
    for (const auto& [name, probe] : probes) {
      if (probe == Probe::Instance()) return name;
    }
    return "stale";
  }
};

}  // namespace

TEST(SceneSingletonTest, TheLastToWakeIsRegisteredUntilItGoes) {
  struct Case {
    const char* label;
    std::vector<std::string> steps;
    const char* registered;
  };
  const Case cases[] = {
      {"nothing woke yet", {}, "none"},
      {"the one that wakes registers", {"+a"}, "a"},
      {"a second one takes over", {"+a", "+b"}, "b"},
      {"the older one going leaves the newer", {"+a", "+b", "-a"}, "b"},
      {"the newer one going leaves none", {"+a", "+b", "-b"}, "none"},
      {"both going leave none", {"+a", "+b", "-a", "-b"}, "none"},
      {"both going, newer first, leave none", {"+a", "+b", "-b", "-a"}, "none"},
      {"a destroyed one reads as null", {"+a", "-a"}, "none"},
      {"a new one after that registers", {"+a", "-a", "+b"}, "b"},
      {"one that never woke does not take over", {"+a", "~b"}, "a"},
      {"nor clears the slot when it goes", {"+a", "~b", "-b"}, "a"},
      {"the world's teardown clears it", {"+a", "x"}, "none"},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.Run(c.steps);
    EXPECT_EQ(scene.Registered(), c.registered) << c.label;
  }
}
