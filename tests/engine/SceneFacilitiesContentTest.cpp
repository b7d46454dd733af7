/*
 * Builds one level from JSON templates and checks that the components described there work after
 * loading. Two animation assets and a template are added to a test world's asset store, the
 * template is loaded and instantiated, and the objects are then looked up by name. The order
 * matters: collider checks come before the first frame, since the animation changes the bottle's
 * scale once frames run. The remaining checks need one step, and the trigger check needs a second
 * one.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/data/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextLabel3D.h"
#include "engine/spline/PathMesh.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;

namespace {

// Every component of the scene facilities built from content with its authored fields,
// references between them resolved, and a query through the loaded colliders.
TEST(SceneFacilitiesContentTest, ComponentsLoadFromTemplates) {
  testing_support::TestWorld w;
  // The empty path aims the curve at the object that plays the clip. Its height goes from scale 1
  // to 2 over 0.5 s, so each frame of this clip also stretches a collider on that object.
  w.assets->AddSource("Anim/Pop", json::parse(R"({"type": "AnimationClip", "fields": {
      "_length": 0.5, "_loop": false, "_events": [],
      "_curves": [{"path": "", "property": "localScale.y",
                   "curve": {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
                                      {"time": 0.5, "value": 2, "inTangent": 0, "outTangent": 0}]}}]}})"));
  // The controller names its clip by asset path, and Hidden has a null clip. The exit time of -1
  // leaves the hide trigger as the one thing that moves Show to Hidden.
  w.assets->AddSource("Anim/Cover", json::parse(R"({"type": "AnimatorController", "fields": {
      "_parameters": [{"name": "hide", "type": "Trigger", "defaultValue": 0}],
      "_layers": [{"name": "Base", "defaultState": "Show",
                   "states": [{"name": "Show", "clip": "Anim/Pop", "speed": 1},
                              {"name": "Hidden", "clip": null, "speed": 1}],
                   "transitions": [{"from": "Show", "to": "Hidden", "exitTime": -1,
                                    "conditions": [{"parameter": "hide", "mode": "Trigger", "value": 0}]}]}]}})"));
  // Objects refer to each other by id, not by name. Track points to "marker" before that object
  // appears in the list, so a reference has to resolve whatever the order of the children. The
  // bottle carries both an Animator and a ClipPlayer that use the same clip; automatic play is off
  // for the ClipPlayer, which leaves the scale to the Animator.
  w.assets->AddSource("T/Scene", json::parse(R"({"type": "Template", "fields": {"root": {
      "name": "Level",
      "children": [
        {"name": "Track", "id": "track", "components": [{"type": "Spline", "fields": {
            "_points": [[0, 0, 0], [0, 0, 5], [5, 0, 10]], "_closed": false,
            "_nodes": [{"_pointIndex": 1, "_node": "marker"}]}}]},
        {"name": "Marker", "id": "marker"},
        {"name": "Belt", "components": [{"type": "SplineMesh", "fields": {
            "_spline": "track", "_width": 1.5, "_segments": 8, "_uvScale": [1, 1],
            "_textureOffset": [0, 0.5]}}]},
        {"name": "Path", "components": [{"type": "PathMesh", "fields": {
            "_spline": "track", "_width": 1, "_segments": 8, "_uvScale": [1, 1], "_clipTo": 0.5}}]},
        {"name": "Tape", "components": [{"type": "SplineFollower", "fields": {
            "_spline": "track", "_follow": true, "_applyRotation": true, "_percent": 0.5}}]},
        {"name": "Bottle", "layer": 8, "transform": {"position": [0, 0, 20]}, "components": [
            {"type": "CapsuleCollider", "fields": {"_center": [0, 0.5, 0], "_radius": 0.4,
             "_height": 2, "_direction": "Y"}},
            {"type": "Animator", "fields": {"_controller": "Anim/Cover", "_unscaledTime": false}},
            {"type": "ClipPlayer", "fields": {"_clip": "Anim/Pop", "_clips": [],
             "_playAutomatically": false, "_unscaledTime": true}}]},
        {"name": "Blocker", "components": [
            {"type": "BoxCollider", "fields": {"_center": [0, 0, 0], "_size": [1, 1, 1]}},
            {"type": "SphereCollider", "fields": {"_center": [0, 0, 0], "_radius": 0.5}}]},
        {"name": "Confetti", "components": [{"type": "ParticleSystem", "fields": {
            "_playOnAwake": true, "_looping": false, "_duration": 1,
            "_startLifetime": {"min": 1, "max": 2}, "_startSpeed": {"min": 1, "max": 2},
            "_startSize": {"min": 0.1, "max": 0.2}, "_startColor": "#FFCC00",
            "_spreadAngle": 30, "_gravityModifier": 0.5, "_rateOverTime": 0,
            "_bursts": [{"time": 0, "count": 12}],
            "_sizeOverLifetime": {"keys": []}, "_colorOverLifetime": {"keys": []},
            "_maxParticles": 50, "_seed": 3}}]},
        {"name": "Counter", "components": [{"type": "TextLabel3D", "fields": {
            "_text": "12", "_color": "#FFFFFF", "_size": 0.5, "_alignment": "Right",
            "_font": "Fonts/Mplus1-Black", "_outlineWidth": 0.02,
            "_outlineColor": "#201008"}}]}]}}})"));
  auto t = w.assets->Load<engine::Template>("T/Scene");
  ASSERT_TRUE(t);
  engine::Object* level = w->Instantiate(*t);
  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(w.assets->Errors().empty()) << w.assets->Errors().front().ToString();
  ASSERT_TRUE(level);
  // Before the first frame: the cover clip then scales the bottle.
  auto hit = w->System<engine::Physics>().Raycast({0, 5, 20}, {0, -1, 0}, 100,
                                                  engine::LayerMask::GetMask(8));
  ASSERT_TRUE(hit);
  // The capsule is centred at y 0.5 with height 2, so its top is at 1.5. A ray going down from y 5
  // therefore travels 3.5. This holds only at scale 1, as loaded.
  EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
  w.Step();
  auto find = [&](const char* n) { return &level->GetTransform().Find(n)->GetObject(); };
  auto* spline = find("Track")->GetComponent<engine::Spline>();
  // Node 1 is the point index given in the template, and it must lead to the instantiated Marker
  // object itself.
  EXPECT_EQ(spline->GetNode(1), find("Marker"));
  // Eight segments have nine cross-sections with two vertices each: 9 * 2 = 18.
  EXPECT_EQ(find("Belt")->GetComponent<engine::SplineMesh>()->Mesh().VertexCount(), 18u);
  EXPECT_GT(find("Path")->GetComponent<engine::PathMesh>()->Mesh().VertexCount(), 0u);
  // The follower is authored at percent 0.5, so it should sit at the spline's own midpoint
  // evaluation after the frame.
  EXPECT_NEAR(glm::length(find("Tape")->GetTransform().Position() - spline->EvaluatePosition(0.5)),
              0, 1e-4f);
  auto* animator = find("Bottle")->GetComponent<engine::Animator>();
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  // The clip is asked for by the last part of its asset path, "Pop", not "Anim/Pop".
  EXPECT_FLOAT_EQ(animator->GetClipLength("Pop"), 0.5f);
  animator->SetTrigger("hide");
  // Setting the trigger does not change the state by itself; the transition is taken during a
  // frame.
  w.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
  EXPECT_EQ(find("Bottle")->GetComponent<engine::ClipPlayer>()->ClipNames(),
            (std::vector<std::string_view>{"Pop"}));
  // The rate over time is 0, so the particles come from the burst of 12 at time 0. Lifetimes start
  // at 1 s and two frames have passed, so none has expired, and 12 is below the limit of 50.
  EXPECT_EQ(find("Confetti")->GetComponent<engine::ParticleSystem>()->ParticleCount(), 12u);
  auto* label = find("Counter")->GetComponent<engine::TextLabel3D>();
  EXPECT_EQ(label->Text(), "12");
  EXPECT_EQ(label->GetAlignment(), engine::TextLabel3D::Alignment::Right);
}

}  // namespace
