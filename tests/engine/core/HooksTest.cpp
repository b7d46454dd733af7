/*
 * Drives components through a small world and compares the order of their lifecycle hooks with
 * expected lists. Hooks append "tag.Hook" entries to the vector g_log points at, which the fixture
 * connects before a test and disconnects after it. Adding, activating and enabling call Awake,
 * OnEnable or OnDisable at once, while Start, the updates and the final destruction happen inside
 * Step. Tests clear the log between phases so that a comparison covers just the hooks of interest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

using engine::Component;
using engine::Object;
using engine::Ref;

namespace {

// Shared by the component types below, which have no access to the fixture. While it is null,
// hooks log nothing.
std::vector<std::string>* g_log = nullptr;

// Logs each hook before running the matching callback, so whatever the callback triggers shows up
// after the hook that caused it.
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  std::string tag;
  std::function<void(Recorder&)> onAwake, onStart, onUpdate;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (g_log) g_log->push_back(tag + "." + hook);
  }
};

// Only one per-frame hook each, or none: the world calls just the hooks a type has.
class UpdateOnly : public Component {
  ENGINE_COMPONENT(UpdateOnly)
 public:
  explicit UpdateOnly(std::string t) : tag(std::move(t)) {}
  std::string tag;
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (g_log) g_log->push_back(tag + ".Update");
    if (onUpdate) onUpdate();
  }
};
class LateOnly : public Component {
  ENGINE_COMPONENT(LateOnly)
 public:
  explicit LateOnly(std::string t) : tag(std::move(t)) {}
  std::string tag;
  // Lets a test take the component out of the late update pass and put it back without disabling
  // it.
  void Listed(bool on) { SetLateUpdating(on); }

 protected:
  void LateUpdate() override {
    if (g_log) g_log->push_back(tag + ".LateUpdate");
  }
};
class StartOnly : public Component {
  ENGINE_COMPONENT(StartOnly)

 protected:
  void Start() override {
    if (g_log) g_log->push_back("s.Start");
  }
};

class HooksTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  // Needed before the members go: log is declared after w and so is destroyed first, and the
  // world's own teardown still runs OnDestroy hooks, which would otherwise write to a dead vector.
  void TearDown() override { g_log = nullptr; }
  // On an active object Awake and OnEnable have already run when this returns, so callbacks set on
  // the returned component catch later hooks.
  Recorder* Add(Object* o, std::string tag) { return o->AddComponent<Recorder>(std::move(tag)); }
  testing_support::TestWorld w;
  std::vector<std::string> log;
};

TEST_F(HooksTest, FrameOrderFromCreationToDestruction) {
  Object* a = w->CreateObject("A");
  Add(a, "a");
  Object* b = w->CreateObject("B");
  Add(b, "b");
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  log.clear();
  w.Step();
  // Each phase finishes for both components before the next one begins, so b has started before a
  // gets its first Update.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                           "a.LateUpdate", "b.LateUpdate"}));
  log.clear();
  w->Destroy(a);
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  w.Step();
  // Once marked, a gets no more updates. Its OnDisable and OnDestroy come after b's LateUpdate,
  // when the frame closes.
  EXPECT_EQ(log,
            (std::vector<std::string>{"b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(HooksTest, ActivationFollowsTheHierarchy) {
  Object* parent = w->CreateObject("Parent");
  parent->SetActive(false);
  Object* child = w->CreateObject("Child", &parent->GetTransform());
  Add(child, "c");
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag stays on. It is inactive just through its parent, which is why activating
  // the parent is enough to wake it.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_TRUE(log.empty()) << "no Awake on an inactive object";
  w.Step();
  EXPECT_TRUE(log.empty()) << "no Update on an inactive object";

  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  log.clear();
  w.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
  log.clear();

  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
  log.clear();
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnEnable"})) << "Awake and Start run once";
  log.clear();

  // Moving under an inactive parent deactivates; moving back out reactivates.
  Object* off = w->CreateObject("Off");
  off->SetActive(false);
  child->GetTransform().SetParent(&off->GetTransform());
  child->GetTransform().SetParent(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(HooksTest, DisabledComponentWaitsForStartUntilEnabled) {
  Object* o = w->CreateObject("O");
  Recorder* r = Add(o, "r");
  // Disabling here logs an OnDisable, which the clear below removes. Start has not run yet and is
  // still owed.
  r->SetEnabled(false);
  log.clear();
  w.Step();
  EXPECT_TRUE(log.empty());
  r->SetEnabled(true);
  w.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(HooksTest, ComponentsCreatedDuringUpdateStartNextFrame) {
  Object* o = w->CreateObject("O");
  Recorder* spawner = Add(o, "s");
  bool spawned = false;
  spawner->onUpdate = [&](Recorder& self) {
    // Spawns once, so the second frame shows how the new component behaves without another one
    // joining in.
    if (spawned) return;
    spawned = true;
    Add(self.GetWorld().CreateObject("New"), "n");
  };
  w.Step();
  // The new component wakes inside the spawner's Update but has not started, so it gets no
  // LateUpdate in this frame.
  EXPECT_EQ(log, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update",
                                           "n.Awake", "n.OnEnable", "s.LateUpdate"}));
  log.clear();
  w.Step();
  // In the next frame n.Start precedes even the spawner's Update, because starting is a pass of
  // its own.
  EXPECT_EQ(log, (std::vector<std::string>{"n.Start", "s.Update", "n.Update", "s.LateUpdate",
                                           "n.LateUpdate"}));
}

TEST_F(HooksTest, PerFrameHooksKeepCreationOrderThroughChangesDuringThePass) {
  Object* o = w->CreateObject("O");
  auto* a = o->AddComponent<UpdateOnly>("a");
  o->AddComponent<StartOnly>();
  Recorder* b = Add(w->CreateObject("B"), "b");
  // Added to the older object O, yet created after b. The expected b.LateUpdate before
  // c.LateUpdate shows that order follows the creation of components, not of their objects.
  o->AddComponent<LateOnly>("c");
  auto* d = w->CreateObject("D")->AddComponent<UpdateOnly>("d");
  auto* e = w->CreateObject("E")->AddComponent<UpdateOnly>("e");
  // Uses up the pending Start calls, so the next frame shows the per-frame hooks alone.
  w.Step();
  log.clear();
  w.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "d.Update", "e.Update",
                                           "b.LateUpdate", "c.LateUpdate"}));

  // Later ones switched off or destroyed during the pass are skipped in that same pass;
  // one switched back on is called.
  d->SetEnabled(false);
  a->onUpdate = [&] {
    w->Destroy(b);
    d->SetEnabled(true);
    e->SetEnabled(false);
  };
  log.clear();
  w.Step();
  // While a updates, b is marked, d comes back on and e goes off. The pass then skips b, calls d
  // in its old place and skips e. Being marked also costs b its LateUpdate, and its destruction
  // hooks close the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "d.Update", "c.LateUpdate", "b.OnDisable",
                                           "b.OnDestroy"}));

  // After the lists close the gap, destroying by the renumbered places hits the right ones.
  a->onUpdate = nullptr;
  e->SetEnabled(true);
  // Removes just the component d, while the later call destroys the whole object that holds e.
  // Both must take out their own entry and leave a and c listed.
  w->Destroy(d->GetObject().GetComponent<UpdateOnly>());
  log.clear();
  w.Step();
  w->Destroy(&e->GetObject());
  w.Step();
  Add(w->CreateObject("F"), "f");
  log.clear();
  w.StepFrames(2);
  // With d and e gone, f joins at the end of both passes. Its Start appears in the first of the
  // two frames and not in the second.
  EXPECT_EQ(log, (std::vector<std::string>{"f.Start", "a.Update", "f.Update", "c.LateUpdate",
                                           "f.LateUpdate", "a.Update", "f.Update", "c.LateUpdate",
                                           "f.LateUpdate"}));
}

// A component may sit out its late update: it is not called, rejoins after the listed ones,
// can be destroyed while out, and the list stays right when many leave and it closes up.
TEST_F(HooksTest, LateUpdateCanBeSatOutAndRejoined) {
  auto* a = w->CreateObject("A")->AddComponent<LateOnly>("a");
  auto* b = w->CreateObject("B")->AddComponent<LateOnly>("b");
  auto* c = w->CreateObject("C")->AddComponent<LateOnly>("c");
  const auto frame = [&] {
    log.clear();
    w.Step();
    return log;
  };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
  b->Listed(false);
  // Repeating the call must change nothing: a second leave may not remove a neighbour, and a
  // second join further down may not list b twice.
  b->Listed(false);
  EXPECT_EQ(frame(), (Log{"a.LateUpdate", "c.LateUpdate"}));
  b->Listed(true);
  b->Listed(true);
  // b gave up its place when it left, so it now runs after c instead of between a and c.
  EXPECT_EQ(frame(), (Log{"a.LateUpdate", "c.LateUpdate", "b.LateUpdate"}));
  a->Listed(false);
  // At this point a is not in the late update list, so destroying it must not remove the entry of
  // another component.
  w->Destroy(&a->GetObject());
  EXPECT_EQ(frame(), (Log{"c.LateUpdate", "b.LateUpdate"}));

  std::vector<LateOnly*> many;
  for (int i = 0; i < 200; ++i) {
    many.push_back(w->CreateObject("M")->AddComponent<LateOnly>("m" + std::to_string(i)));
  }
  w.Step();
  // Empties 200 of 202 places at once, leaving c and b, whose order must survive the closing up.
  for (LateOnly* m : many) m->Listed(false);
  EXPECT_EQ(frame(), (Log{"c.LateUpdate", "b.LateUpdate"}));
  // The holes are closed by now; places handed out after that are the right ones.
  many[7]->Listed(true);
  c->Listed(false);
  // m7 rejoined behind b, and c has left, so two entries remain.
  EXPECT_EQ(frame(), (Log{"b.LateUpdate", "m7.LateUpdate"}));
  w->Destroy(&b->GetObject());
  w.Step();
  many[7]->Listed(false);
  many[3]->Listed(true);
  // b is destroyed, m7 has left again and m3 has rejoined, so exactly one entry is expected.
  EXPECT_EQ(frame(), (Log{"m3.LateUpdate"}));
}

TEST_F(HooksTest, DestroyedObjectsTurnRefsFalseAtEndOfFrame) {
  Object* parent = w->CreateObject("P");
  Object* child = w->CreateObject("C", &parent->GetTransform());
  Recorder* rc = Add(child, "c");
  Ref<Object> parentRef(parent), childRef(child);
  Ref<Recorder> compRef(rc);
  w.Step();
  log.clear();

  w->Destroy(child);  // queued twice through its parent: destroyed once
  w->Destroy(parent);
  // Marking does not clear the refs. They stay true until the Step below finishes the destruction,
  // and IsDestroying is what tells a marked object apart before then.
  EXPECT_TRUE(parentRef && childRef && compRef);
  EXPECT_TRUE(parent->IsDestroying() && child->IsDestroying());
  w.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}))
      << "marked objects skip Update; hooks run once";
  EXPECT_EQ(w->ObjectCount(), 0u);
}

TEST_F(HooksTest, DestroyingOneComponentKeepsTheObject) {
  Object* o = w->CreateObject("O");
  Recorder* a = Add(o, "a");
  Add(o, "b");
  w.Step();
  log.clear();
  Ref<Recorder> ra(a);
  w->Destroy(a);
  w.Step();
  EXPECT_FALSE(ra);
  EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
  // The object stays and b goes on updating. The destroyed neighbour is skipped in both passes and
  // gets its closing hooks at the end of the frame.
  EXPECT_EQ(log,
            (std::vector<std::string>{"b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(HooksTest, NeverAwakenedObjectsGetNoOnDestroy) {
  Object* o = w->CreateObject("O");
  // Switched off before the component is added, so Awake never runs, and OnDestroy is owed just to
  // components that were awakened.
  o->SetActive(false);
  Add(o, "x");
  w->Destroy(o);
  w.Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(HooksTest, WorldTeardownRunsOnDestroy) {
  {
    // Lives in an inner scope and is never stepped, so the OnDestroy entry has to come from the
    // world's destructor. The fixture's log outlives it and can be read afterwards.
    testing_support::TestWorld local;
    Object* o = local->CreateObject("O");
    Add(o, "t");
  }
  EXPECT_EQ(log.back(), "t.OnDestroy");
}

TEST_F(HooksTest, GetComponentInChildrenAndParent) {
  Object* root = w->CreateObject("Root");
  Object* mid = w->CreateObject("Mid", &root->GetTransform());
  Object* leaf = w->CreateObject("Leaf", &mid->GetTransform());
  Recorder* r = Add(leaf, "leaf");
  // The downward search goes through mid to reach a grandchild. The upward one includes the object
  // it starts from, so leaf finds its own component while mid, which lies above it, finds none.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), nullptr);
  // Makes leaf inactive through its parent. The search then passes over it unless inactive objects
  // are asked for with true.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(root->GetTransform().Find("Mid/Leaf"), &leaf->GetTransform());
  EXPECT_EQ(root->GetTransform().Find("Mid/Nope"), nullptr);
}

}  // namespace
