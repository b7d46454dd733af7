/*
 * Runs Animator and ClipPlayer in a small test world and checks which state they are in, what pose
 * they write and which events they raise. JSON helpers build clips and controllers, which are
 * added as asset sources, loaded and given to components; stepping the world then moves them on.
 * Parameters are set between steps and take effect in the next one. Rig packs a ready-made
 * controller for the Animator tests, while the ClipPlayer tests build their own worlds. Receiver
 * and Glow, registered by name, let clips reach component code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

using engine::Animator;
using engine::ClipPlayer;
using nlohmann::json;

namespace anim_test {

// Stands in for a game component that offers operations to clip events.
class Receiver final : public engine::Component {
  ENGINE_COMPONENT(Receiver)
 public:
  // Game time in seconds at each call, so a test can check both how often and when the event came.
  std::vector<double> completeTimes;
  int hits = 0;
  // Runs inside the event call, after the time is recorded, so a test can switch state or destroy
  // the object in the middle of an animation update.
  std::function<void()> onComplete;
  void OnTakeOffAnimationComplete() {
    completeTimes.push_back(GetWorld().GetTime().TimeSeconds());
    if (onComplete) onComplete();
  }
  void OnHammerHit() { ++hits; }
};

// Stands in for a UI group whose opacity clips animate through a registered property.
class Glow final : public engine::Component {
  ENGINE_COMPONENT(Glow)
 public:
  float alpha = 1;
};

}  // namespace anim_test

// Clip events name a method by string, as in Event(0.1f, "OnHammerHit"). These registrations
// connect such a string to the component's method; a name that no component on the object offers
// is reported as a content error.
ENGINE_REGISTER_OPERATION(anim_test::Receiver, OnTakeOffAnimationComplete)
ENGINE_REGISTER_OPERATION(anim_test::Receiver, OnHammerHit)
ENGINE_REGISTER_ANIMATED_PROPERTY("Glow.alpha", [](engine::Object& o, float v) {
  // The setter is given the animated object rather than the component, so it looks Glow up itself
  // and does nothing on an object that has none.
  if (auto* g = o.GetComponent<anim_test::Glow>()) g->alpha = v;
})

namespace {

using anim_test::Glow;
using anim_test::Receiver;

// Both tangents equal the slope between the two keys, which makes the curve a straight line, so
// expected values can be worked out by proportion. From (0, 0) to (0.5, 10) the slope is 20, and
// at 0.25 the value is 5. The two times must differ, as the slope divides by their distance.
json Linear(float t0, float v0, float t1, float v1) {
  float s = (v1 - v0) / (t1 - t0);
  return {
      {"keys", json::array({{{"time", t0}, {"value", v0}, {"inTangent", s}, {"outTangent", s}},
                            {{"time", t1}, {"value", v1}, {"inTangent", s}, {"outTangent", s}}})}};
}

json Clip(float length, bool loop, json curves, json events) {
  return {
      {"type", "AnimationClip"},
      {"fields", {{"_length", length}, {"_loop", loop}, {"_curves", curves}, {"_events", events}}}};
}

json Event(float time, const char* fn) {
  return {{"time", time}, {"function", fn}};
}

// A null name becomes a JSON null, which gives a state without a clip. The test for null comes
// first because building a JSON string from a null pointer is undefined behaviour.
json State(const char* name, const char* clip) {
  return {{"name", name}, {"clip", clip ? json(clip) : json(nullptr)}, {"speed", 1}};
}

// The value matters to the integer modes; for a Trigger condition the callers pass 0.
json Cond(const char* p, const char* mode, int v) {
  return {{"parameter", p}, {"mode", mode}, {"value", v}};
}

// With the default exit time of -1 the conditions alone decide, and the move can come on the next
// frame. The rig passes 1 with no conditions to leave a take-off once its clip has played through.
json Transition(const char* from, const char* to, json conditions, float exitTime = -1) {
  return {{"from", from}, {"to", to}, {"conditions", conditions}, {"exitTime", exitTime}};
}

// A bottle-like rig: Idle, three take-offs chosen by "takeOffIndex" on the "takeOff"
// trigger, each ending in an event and then going to Gone.
struct Rig {
  // The world owns the object and its components, so the pointers below are borrowed. They must
  // not be used after a test has destroyed the object.
  testing_support::TestWorld w;
  engine::Object* obj;
  Animator* animator;
  Receiver* receiver;

  // Extra transitions are appended after the rig's own six, so the first one has index 6 in error
  // messages. Pass clean as false when the content is meant to have faults, or the constructor's
  // own check fails the test.
  explicit Rig(json extraTransitions = json::array(), bool clean = true) {
    auto& a = *w.assets;
    a.AddSource("Anim/Idle", Clip(1, true, json::array(), json::array()));
    for (int i = 0; i < 3; ++i) {
      // The three clips last 0.5, 0.75 and 1 s and raise Body from 0 to 10, 20 and 30, so length
      // and height both tell which one played. The event sits exactly at the clip's end, the same
      // moment at which the exit time moves the state on.
      a.AddSource("Anim/TakeOff" + std::to_string(i),
                  Clip(0.5f + i * 0.25f, false,
                       json::array({{{"path", "Body"},
                                     {"property", "localPosition.y"},
                                     {"curve", Linear(0, 0, 0.5f + i * 0.25f, 10.0f * (i + 1))}}}),
                       json::array({Event(0.5f + i * 0.25f, "OnTakeOffAnimationComplete")})));
    }
    json transitions = json::array();
    for (int i = 0; i < 3; ++i) {
      std::string to = "TakeOff" + std::to_string(i);
      // Both conditions must hold at once, so the trigger alone picks TakeOff0 through the index's
      // default of 0. Starting from AnyState lets a take-off begin from Gone as well as from Idle.
      transitions.push_back(Transition(
          "AnyState", to.c_str(),
          json::array({Cond("takeOff", "Trigger", 0), Cond("takeOffIndex", "Equals", i)})));
      transitions.push_back(Transition(to.c_str(), "Gone", json::array(), 1));
    }
    for (auto& t : extraTransitions) transitions.push_back(t);
    a.AddSource(
        "Anim/Bottle",
        {{"type", "AnimatorController"},
         {"fields",
          {{"_parameters",
            json::array({{{"name", "takeOff"}, {"type", "Trigger"}, {"defaultValue", 0}},
                         {{"name", "takeOffIndex"}, {"type", "Int"}, {"defaultValue", 0}}})},
           {"_layers", json::array({{{"name", "Base"},
                                     {"defaultState", "Idle"},
                                     {"states", json::array({State("Idle", "Anim/Idle"),
                                                             State("TakeOff0", "Anim/TakeOff0"),
                                                             State("TakeOff1", "Anim/TakeOff1"),
                                                             State("TakeOff2", "Anim/TakeOff2"),
                                                             State("Gone", nullptr)})},
                                     {"transitions", transitions}}})}}}});
    obj = w->CreateObject("Bottle");
    // The take-off curves address this child by the path "Body", so the name must match.
    w->CreateObject("Body", &obj->GetTransform());
    // Events look for their operation on the animated object, so the receiver sits beside the
    // animator and not on Body.
    receiver = obj->AddComponent<Receiver>();
    animator = obj->AddComponent<Animator>();
    animator->SetController(engine::AssetRef(a.Load<engine::AnimatorController>("Anim/Bottle")));
    if (clean) {
      EXPECT_TRUE(a.Errors().empty()) << a.Errors().front().ToString();
    }
  }
  float BodyY() { return obj->GetTransform().Find("Body")->LocalPosition().y; }
};

// Covers how the two parameters select a state within a single frame. Since transitions are tested
// during the step and not when a parameter is set, trigger then index gives the same result as
// index then trigger, and a trigger reset before the step has no effect. An index of 7 matches no
// transition, so the animator stays in Idle. Hashes from StringToHash reach the same parameters as
// the names do.
TEST(AnimatorTest, TriggerAndIntegerChooseTheTransition) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> act;
    const char* state;
  };
  const Case cases[] = {
      {"nothing set", [](Animator&) {}, "Idle"},
      {"trigger with the default index", [](Animator& a) { a.SetTrigger("takeOff"); }, "TakeOff0"},
      {"index then trigger",
       [](Animator& a) {
         a.SetInteger("takeOffIndex", 2);
         a.SetTrigger("takeOff");
       },
       "TakeOff2"},
      {"trigger then index, same frame",
       [](Animator& a) {
         a.SetTrigger("takeOff");
         a.SetInteger("takeOffIndex", 1);
       },
       "TakeOff1"},
      {"by hash",
       [](Animator& a) {
         a.SetInteger(Animator::StringToHash("takeOffIndex"), 1);
         a.SetTrigger(Animator::StringToHash("takeOff"));
       },
       "TakeOff1"},
      {"reset before the frame",
       [](Animator& a) {
         a.SetTrigger("takeOff");
         a.ResetTrigger("takeOff");
       },
       "Idle"},
      {"index only", [](Animator& a) { a.SetInteger("takeOffIndex", 2); }, "Idle"},
      {"index with no transition",
       [](Animator& a) {
         a.SetInteger("takeOffIndex", 7);
         a.SetTrigger("takeOff");
       },
       "Idle"},
      {"unknown names are ignored",
       [](Animator& a) {
         a.SetTrigger("takeof");
         a.SetInteger("nothing", 3);
       },
       "Idle"},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps a trigger left waiting by one case, such as the one with index
    // 7, from reaching the next.
    Rig r;
    r.w.Step();
    c.act(*r.animator);
    r.w.Step();
    EXPECT_EQ(r.animator->CurrentStateName(), c.state) << c.what;
  }
}

TEST(AnimatorTest, TriggerIsUsedUpByItsTransitionButWaitsUntilOneTakesIt) {
  Rig r;
  // No take-off has index 9, so the trigger finds nobody to use it and must outlast three frames.
  // Changing the index to 0 afterwards is enough to set it off.
  r.animator->SetInteger("takeOffIndex", 9);
  r.animator->SetTrigger("takeOff");
  r.w.StepFrames(3);
  EXPECT_EQ(r.animator->CurrentStateName(), "Idle");
  EXPECT_TRUE(r.animator->GetTrigger(Animator::StringToHash("takeOff"))) << "still waiting";
  r.animator->SetInteger("takeOffIndex", 0);
  r.w.Step();
  EXPECT_EQ(r.animator->CurrentStateName(), "TakeOff0");
  EXPECT_FALSE(r.animator->GetTrigger(Animator::StringToHash("takeOff")));
  // The AnyState transition could also be taken from TakeOff0 itself, so a trigger that stayed set
  // would start the clip again on later frames.
  r.w.StepFrames(3);
  EXPECT_EQ(r.animator->CurrentStateName(), "TakeOff0") << "not restarted by the used trigger";
  EXPECT_GT(r.BodyY(), 0);
}

TEST(AnimatorTest, IntegerComparisonsGuardTransitions) {
  struct Case {
    const char* mode;
    int value;
    int set;
    bool taken;
  };
  // The pairs with equal numbers pin the comparisons as strict: 3 is neither greater nor less than
  // 3. The last pair shows that a negative value is compared as such.
  const Case cases[] = {{"Greater", 3, 4, true},  {"Greater", 3, 3, false},
                        {"Less", 3, 2, true},     {"Less", 3, 3, false},
                        {"NotEqual", 3, 2, true}, {"NotEqual", 3, 3, false},
                        {"Equals", -1, -1, true}, {"Equals", -1, 0, false}};
  for (const Case& c : cases) {
    Rig r(json::array(
        {Transition("Idle", "Gone", json::array({Cond("takeOffIndex", c.mode, c.value)}))}));
    // Set before the first frame on purpose. The default of 0 already satisfies Less 3 and
    // NotEqual 3, so a step taken earlier would lead to Gone whatever value the case sets.
    r.animator->SetInteger("takeOffIndex", c.set);
    r.w.Step();
    EXPECT_EQ(r.animator->IsInState("Gone"), c.taken)
        << c.mode << " " << c.value << " set " << c.set;
  }
}

TEST(AnimatorTest, EventAtTheClipEndFiresOnceAndTheExitTimeMovesOn) {
  Rig r;
  r.w.Step();
  r.animator->SetInteger("takeOffIndex", 1);  // clip of 0.75 s
  r.animator->SetTrigger("takeOff");
  // Taken before the step that starts the clip, so times measured from here equal the clip's own
  // time.
  const double start = r.w->GetTime().TimeSeconds();
  r.w.StepSeconds(0.5);
  EXPECT_TRUE(r.receiver->completeTimes.empty());
  // The transition's frame already plays one step of the clip.
  EXPECT_NEAR(r.BodyY(), 20.0f * 0.5f / 0.75f, 1e-3f);
  r.w.StepSeconds(1.0);
  ASSERT_EQ(r.receiver->completeTimes.size(), 1u);
  // An event fires on the first frame that reaches its time, so it may come up to one frame late;
  // the small extra allows for rounding.
  EXPECT_NEAR(r.receiver->completeTimes[0] - start, 0.75, testing_support::TestWorld::kDt + 1e-6);
  EXPECT_EQ(r.animator->CurrentStateName(), "Gone");
  // Gone has no clip and so writes no pose, which leaves Body where TakeOff1 ended.
  EXPECT_FLOAT_EQ(r.BodyY(), 20) << "the last pose stays";
}

TEST(AnimatorTest, EventsFireOncePerPassOfTheirTime) {
  testing_support::TestWorld w;
  w.assets->AddSource("Anim/Swing",
                      Clip(1, false, json::array(),
                           json::array({Event(0, "OnHammerHit"), Event(0.5f, "OnHammerHit"),
                                        Event(0.5f, "OnHammerHit")})));
  w.assets->AddSource("Anim/Spin",
                      Clip(0.25f, true, json::array(), json::array({Event(0.1f, "OnHammerHit")})));
  auto* obj = w->CreateObject("Hammer");
  auto* rec = obj->AddComponent<Receiver>();
  auto* player = obj->AddComponent<ClipPlayer>();
  // The clips are added without a default one, so the player waits for Play to name a clip.
  player->AddClip(engine::AssetRef(w.assets->Load<engine::AnimationClip>("Anim/Swing")));
  player->AddClip(engine::AssetRef(w.assets->Load<engine::AnimationClip>("Anim/Spin")));
  struct Case {
    const char* clip;
    float seconds;
    float dt;
    int hits;
  };
  // The hits follow from the event times passed. Spin lasts 0.25 s with its event at 0.1, so
  // within 1 s it fires at 0.1, 0.35, 0.6 and 0.85. Steps of 0.3 reach 0.9 s in three steps, which
  // still covers those four times although a single step may hold two of them.
  const Case cases[] = {
      {"Swing", 0.1f, 1 / 60.0f, 1},  // the event at 0 fires on the first frame
      {"Swing", 0.6f, 1 / 60.0f, 3},  // two events share 0.5
      {"Swing", 3.0f, 1 / 60.0f, 3},  // and never again after the end
      {"Swing", 3.0f, 0.3f, 3},       // big steps skip none
      {"Spin", 1.0f, 1 / 60.0f, 4},   // a loop fires each pass
      {"Spin", 1.0f, 0.3f, 4},        // steps longer than a pass still fire each pass (0.9 s)
  };
  for (const Case& c : cases) {
    // All cases share one receiver and one player, so the count is cleared here. Play has to begin
    // the clip anew even if it was already played, or the event at 0 would be missing from the
    // later Swing cases.
    rec->hits = 0;
    ASSERT_TRUE(player->Play(c.clip));
    w.StepSeconds(c.seconds, c.dt);
    EXPECT_EQ(rec->hits, c.hits) << c.clip << " " << c.seconds << " s at dt " << c.dt;
  }
}

TEST(AnimatorTest, PlayStartsAStateFromAPointOfItsClip) {
  Rig r;
  r.w.Step();
  // The last argument is a fraction of the clip, not seconds: 0.5 of the 0.5 s clip is 0.25 s. The
  // next frame adds one step, so Body is at 10 * (0.25 + 1/60) / 0.5, about 5.33.
  ASSERT_TRUE(r.animator->Play("TakeOff0", 0, 0.5f));
  r.w.Step();
  EXPECT_NEAR(r.BodyY(), 10 * (0.25f + testing_support::TestWorld::kDt) / 0.5f, 1e-3f);
  // Only about 0.23 s of the clip remain, so this passes its end and the event comes once.
  r.w.StepSeconds(0.3);
  EXPECT_EQ(r.receiver->completeTimes.size(), 1u);
  // Playing again from the start repeats the clip and its event.
  ASSERT_TRUE(r.animator->Play("TakeOff0"));
  r.w.StepSeconds(0.6);
  EXPECT_EQ(r.receiver->completeTimes.size(), 2u);
  // A state or layer that does not exist makes Play return false.
  EXPECT_FALSE(r.animator->Play("NoSuchState"));
  EXPECT_FALSE(r.animator->Play("Idle", 3)) << "no such layer";
}

TEST(AnimatorTest, ClipLengthByName) {
  Rig r;
  struct Case {
    const char* name;
    float length;
  };
  // Lookup takes the clip's short name with exact case; a different case, an empty name or the
  // full asset path gives 0.
  for (Case c : {Case{"TakeOff0", 0.5f}, Case{"TakeOff2", 1.0f}, Case{"Idle", 1.0f},
                 Case{"takeoff0", 0}, Case{"", 0}, Case{"Anim/TakeOff0", 0}}) {
    EXPECT_FLOAT_EQ(r.animator->GetClipLength(c.name), c.length) << c.name;
  }
  auto* bare = r.w->CreateObject("Bare")->AddComponent<Animator>();
  EXPECT_FLOAT_EQ(bare->GetClipLength("TakeOff0"), 0) << "no controller";
}

TEST(AnimatorTest, ClipsAnimateTransformActivationAndRegisteredProperties) {
  testing_support::TestWorld w;
  json curves = json::array();
  // Collects one curve per call into the shared array, so the list below reads as path, property
  // and value range.
  auto add = [&](const char* path, const char* prop, json curve) {
    curves.push_back({{"path", path}, {"property", prop}, {"curve", curve}});
  };
  add("", "localPosition.x", Linear(0, 0, 1, 4));
  add("", "localEulerAngles.y", Linear(0, 0, 1, 90));
  add("Child", "localScale.z", Linear(0, 1, 1, 3));
  // A curve can also switch an object on and off. Mark starts inactive and two levels down, so the
  // path has to find it although it is inactive.
  add("Child/Mark", "active", Linear(0, 0, 1, 1));
  add("", "Glow.alpha", Linear(0, 1, 1, 0));
  w.assets->AddSource("Anim/Show", Clip(1, false, curves, json::array()));
  auto* root = w->CreateObject("Panel");
  // Gives y a value that no curve touches, to show that animating one axis leaves the others as
  // they were.
  root->GetTransform().SetLocalPosition({0, 7, 0});
  auto* child = w->CreateObject("Child", &root->GetTransform());
  auto* mark = w->CreateObject("Mark", &child->GetTransform());
  mark->SetActive(false);
  auto* glow = root->AddComponent<Glow>();
  auto* player = root->AddComponent<ClipPlayer>();
  player->SetDefaultClip(engine::AssetRef(w.assets->Load<engine::AnimationClip>("Anim/Show")));
  ASSERT_TRUE(player->Play());
  // At a quarter of the clip each line has covered a quarter of its range: x 4 * 0.25 = 1, the
  // angle 90 * 0.25 = 22.5, the scale 1 + 2 * 0.25 = 1.5 and alpha 1 - 0.25 = 0.75. Mark's curve
  // is at 0.25 and does not yet switch it on.
  w.StepSeconds(0.25);  // the first frame after Play already moves one step
  EXPECT_NEAR(root->GetTransform().LocalPosition().x, 1, 1e-3f);
  EXPECT_FLOAT_EQ(root->GetTransform().LocalPosition().y, 7) << "other axes untouched";
  EXPECT_NEAR(root->GetTransform().LocalEulerAngles().y, 22.5f, 0.01f);
  EXPECT_NEAR(child->GetTransform().LocalScale().z, 1.5f, 1e-3f);
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_NEAR(glow->alpha, 0.75f, 1e-3f);
  // Brings the total to 1.25 s, past the 1 s clip. The values must be those of the last key, not
  // carried on along the slope.
  w.StepSeconds(1);
  EXPECT_TRUE(mark->ActiveSelf());
  EXPECT_FLOAT_EQ(glow->alpha, 0);
  EXPECT_NEAR(root->GetTransform().LocalEulerAngles().y, 90, 0.01f);
  EXPECT_FALSE(player->IsPlaying()) << "stops at the end of a clip that does not loop";
  EXPECT_TRUE(w.assets->Errors().empty());
}

// One clip holds three different faults: a path without an object, a property nobody registered
// and an event no component offers. The loop repeats them, yet the error list must have one entry
// for each, naming the asset file and the exact place in it.
TEST(AnimatorTest, ContentFaultsAreReportedOnceAndNothingBreaks) {
  testing_support::TestWorld w;
  w.assets->AddSource(
      "Anim/Broken",
      Clip(0.2f, true,
           json::array(
               {{{"path", "Nowhere"}, {"property", "localScale.x"}, {"curve", Linear(0, 0, 1, 1)}},
                {{"path", ""}, {"property", "colour"}, {"curve", Linear(0, 0, 1, 1)}}}),
           json::array({Event(0.1f, "OnMissing")})));
  auto* obj = w->CreateObject("Thing");
  auto* player = obj->AddComponent<ClipPlayer>();
  player->SetDefaultClip(engine::AssetRef(w.assets->Load<engine::AnimationClip>("Anim/Broken")));
  player->Play();
  // With a clip of 0.2 s, 1 s gives the event five chances to be reported again.
  w.StepSeconds(1);  // five passes of the event
  std::vector<std::string> errors;
  for (const auto& e : w.assets->Errors()) errors.push_back(e.ToString());
  EXPECT_EQ(errors, (std::vector<std::string>{
                        w.assets->FileName("Anim/Broken") +
                            ": /fields/_curves/0/path: no object \"Nowhere\" below \"Thing\"",
                        w.assets->FileName("Anim/Broken") +
                            ": /fields/_curves/1/property: unknown animated property "
                            "\"colour\"",
                        w.assets->FileName("Anim/Broken") +
                            ": /fields/_events/0/function: no component on \"Thing\" offers "
                            "\"OnMissing\""}));
}

TEST(AnimatorTest, ControllerNamesThatDoNotResolveAreReported) {
  // The misspelt "Idel" and the Trigger test on an integer parameter are the faults under test.
  // They follow the rig's own transitions 0 to 5, hence 6 and 7 in the expected pointers.
  Rig r(
      json::array({Transition("Idel", "Gone", json::array()),
                   Transition("Idle", "Gone", json::array({Cond("takeOffIndex", "Trigger", 0)}))}),
      false);
  std::vector<std::string> errors;
  for (const auto& e : r.w.assets->Errors()) errors.push_back(e.pointer + ": " + e.message);
  EXPECT_EQ(errors,
            (std::vector<std::string>{
                "/fields/_layers/0/transitions/6/from: no state named \"Idel\"",
                "/fields/_layers/0/transitions/7/conditions/0/mode: an integer is tested with "
                "Equals, NotEqual, Greater or Less"}));
}

TEST(AnimatorTest, EnablingAgainStartsFreshAndDisabledAnimatorsStandStill) {
  Rig r;
  r.animator->SetTrigger("takeOff");
  r.w.StepFrames(5);
  float y = r.BodyY();
  EXPECT_GT(y, 0);
  // Disabling freezes the pose rather than resetting it, so Body keeps the height it had.
  r.animator->SetEnabled(false);
  r.w.StepFrames(5);
  EXPECT_FLOAT_EQ(r.BodyY(), y);
  r.obj->SetActive(false);
  // Enabled while the object is inactive, the animator starts over when the object becomes active.
  // No step runs before the checks, so the activation itself must return it to Idle.
  r.animator->SetEnabled(true);
  r.obj->SetActive(true);
  EXPECT_EQ(r.animator->CurrentStateName(), "Idle");
  EXPECT_FALSE(r.animator->GetTrigger(Animator::StringToHash("takeOff")));
}

// In a state without a clip and with nothing to wait for, an animator leaves the frame's
// round; a parameter, Play or enabling brings it back at once.
TEST(AnimatorTest, AnAnimatorAtRestWakesForParametersPlayAndEnabling) {
  Rig r;
  r.animator->SetTrigger("takeOff");
  r.w.StepSeconds(1.0);
  ASSERT_EQ(r.animator->CurrentStateName(), "Gone");
  // Idle frames in Gone give the animator time to leave the frame's round, so the checks below
  // test waking and not just carrying on.
  r.w.StepFrames(10);
  const float y = r.BodyY();

  r.animator->SetInteger("takeOffIndex", 1);
  r.animator->SetTrigger("takeOff");
  r.w.Step();
  EXPECT_EQ(r.animator->CurrentStateName(), "TakeOff1");
  r.w.StepFrames(5);
  // Body was left at 10 by TakeOff0. TakeOff1 starts again from 0 and after six frames is near 20
  // * 0.1 / 0.75, about 2.7, so a changed height proves that the clip is running.
  EXPECT_NE(r.BodyY(), y) << "the clip plays";
  r.w.StepSeconds(1.0);
  ASSERT_EQ(r.animator->CurrentStateName(), "Gone");
  EXPECT_EQ(r.receiver->completeTimes.size(), 2u);

  r.w.StepFrames(10);
  // Play wakes the animator without any parameter. TakeOff2 lasts 1 s, so 1.5 s is enough for its
  // event and its move back to Gone.
  EXPECT_TRUE(r.animator->Play("TakeOff2"));
  r.w.StepSeconds(1.5);
  EXPECT_EQ(r.receiver->completeTimes.size(), 3u) << "played through to its event";
  EXPECT_EQ(r.animator->CurrentStateName(), "Gone");

  r.animator->SetEnabled(false);
  r.animator->SetTrigger("takeOff");
  r.w.StepFrames(5);
  EXPECT_EQ(r.animator->CurrentStateName(), "Gone") << "disabled, it stands still";
  // The index was left at 1 above. Enabling puts parameters back to their defaults, so the trigger
  // now picks TakeOff0 and not TakeOff1.
  r.animator->SetEnabled(true);
  r.animator->SetTrigger("takeOff");
  r.w.Step();
  EXPECT_EQ(r.animator->CurrentStateName(), "TakeOff0") << "afresh, with the default index";
}

TEST(AnimatorTest, AnEventMayDestroyItsObjectOrPlayAnotherState) {
  Rig r;
  // The event falls on the clip's end, where the exit time would also lead to Gone. The state
  // asked for from inside the event must win, so the animator ends in Idle.
  r.receiver->onComplete = [&] { r.animator->Play("Idle"); };
  r.animator->SetTrigger("takeOff");
  r.w.StepSeconds(1);
  EXPECT_EQ(r.animator->CurrentStateName(), "Idle");
  EXPECT_EQ(r.receiver->completeTimes.size(), 1u);
  r.receiver->onComplete = [&] { r.w->Destroy(r.obj); };
  // The reference is taken before the object goes, as it turns empty on destruction while the
  // rig's raw pointers do not. After this step those pointers must not be used.
  engine::Ref<engine::Object> ref(r.obj);
  r.animator->SetTrigger("takeOff");
  r.w.StepSeconds(1);
  EXPECT_FALSE(ref);
}

TEST(ClipPlayerTest, PlaysItsDefaultClipOnEnableAndListsItsClipsInOrder) {
  testing_support::TestWorld w;
  for (const char* n : {"Anim/Pop", "Anim/Bounce", "Anim/Fade"}) {
    w.assets->AddSource(
        n,
        Clip(0.5f, false,
             json::array(
                 {{{"path", ""}, {"property", "localScale.x"}, {"curve", Linear(0, 0, 0.5f, 2)}}}),
             json::array()));
  }
  auto clip = [&](const char* n) {
    return engine::AssetRef(w.assets->Load<engine::AnimationClip>(n));
  };
  auto* obj = w->CreateObject("Button");
  // Set up while inactive, so that activation comes after the default clip is in place and starts
  // it.
  obj->SetActive(false);
  auto* player = obj->AddComponent<ClipPlayer>();
  player->SetDefaultClip(clip("Anim/Pop"));
  player->AddClip(clip("Anim/Bounce"));
  player->AddClip(clip("Anim/Fade"));
  // The default clip is listed first although it was set through a different call, followed by the
  // added ones in order.
  EXPECT_EQ(player->ClipNames(), (std::vector<std::string_view>{"Pop", "Bounce", "Fade"}));
  obj->SetActive(true);  // plays automatically
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->PlayingClip()->Name(), "Pop");
  w.StepSeconds(1);
  // The clip ended at 0.5 s, and its last value stays on the object.
  EXPECT_FLOAT_EQ(obj->GetTransform().LocalScale().x, 2);
  EXPECT_TRUE(player->Play("Fade"));
  EXPECT_EQ(player->PlayingClip()->Name(), "Fade");
  // A failed Play must neither stop nor replace the clip that is current.
  EXPECT_FALSE(player->Play("Nope"));
  EXPECT_EQ(player->PlayingClip()->Name(), "Fade") << "an unknown name changes nothing";
}

}  // namespace

namespace {

// Records the animated x seen by Update (before animation) and LateUpdate (after).
class PoseWatcher final : public engine::Component {
  ENGINE_COMPONENT(PoseWatcher)
 public:
  // One entry per frame in each list, so the same index in both belongs to the same frame.
  std::vector<float> seenInUpdate, seenInLate;

 protected:
  void Update() override { seenInUpdate.push_back(GetTransform().LocalPosition().x); }
  void LateUpdate() override { seenInLate.push_back(GetTransform().LocalPosition().x); }
};

// Pins the place of animation within a frame: Update still sees the previous frame's pose and
// LateUpdate sees the new one. Code that follows an animated object depends on this order. The
// same run also checks which clock the player uses.
TEST(AnimatorTest, AdvancesAfterUpdateAndBeforeLateUpdateOnGameTime) {
  testing_support::TestWorld w;
  w.assets->AddSource(
      "Anim/Slide",
      Clip(1, false,
           json::array(
               {{{"path", ""}, {"property", "localPosition.x"}, {"curve", Linear(0, 0, 1, 60)}}}),
           json::array()));
  // Each pass makes its own object and watcher, so the records of the first pass do not mix with
  // those of the second.
  for (bool unscaled : {false, true}) {
    auto* obj = w->CreateObject("Slider");
    auto* watcher = obj->AddComponent<PoseWatcher>();
    auto* player = obj->AddComponent<ClipPlayer>();
    player->SetUnscaledTime(unscaled);
    player->SetDefaultClip(engine::AssetRef(w.assets->Load<engine::AnimationClip>("Anim/Slide")));
    player->Play();
    // At half speed the two clocks give different results: the scaled player moves 0.5 per frame
    // and the unscaled one a full unit.
    w->GetTime().SetTimeScale(0.5f);
    w.StepFrames(3);
    const float step = unscaled ? 1.0f : 0.5f;  // x moves 60 per second: one unit per frame
    // Stops the test if a frame was not recorded, because the loop below indexes both lists up to
    // 2.
    ASSERT_EQ(watcher->seenInLate.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      // For the unscaled player Update sees 0, 1, 2 and LateUpdate 1, 2, 3; for the scaled one the
      // values are half of these.
      EXPECT_NEAR(watcher->seenInUpdate[i], step * static_cast<float>(i), 1e-3f);
      EXPECT_NEAR(watcher->seenInLate[i], step * static_cast<float>(i + 1), 1e-3f);
    }
    w->GetTime().SetTimeScale(1);
  }
}

}  // namespace
