/*
 * Builds object trees in three ways, by copying a live object, from templates that may place other
 * templates, and from scenes loaded over several frames, and checks where the references inside
 * them end up. Linker components carry references to objects, components and lists, with _value as
 * a tag that tells them apart. Sources go into the TestWorld's assets, the world builds from them,
 * and faults are then read from the same store. References have to be in place before Awake runs,
 * which awakeSawPeerValue makes visible.
 */
#include <gtest/gtest.h>

#include "engine/data/Template.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/data/DataFixtures.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UnderRoot.h"

using data_fixtures::Linker;
using engine::Object;
using nlohmann::json;

namespace {

class InstantiateTest : public ::testing::Test {
 protected:
  // The value only serves to recognise this linker, or its copy, later on.
  Linker* AddLinker(Object* o, int value) {
    auto* l = o->AddComponent<Linker>();
    l->_value = value;
    return l;
  }
  testing_support::TestWorld w;
};

TEST_F(InstantiateTest, LiveCopyRemapsReferencesInsideAndKeepsOnesOutside) {
  Object* outside = w->CreateObject("Outside");
  Linker* outsideLinker = AddLinker(outside, 99);
  Object* root = w->CreateObject("Root");
  Object* child = w->CreateObject("Child", &root->GetTransform());
  child->GetTransform().SetLocalPosition({1, 2, 3});
  Linker* rl = AddLinker(root, 1);
  Linker* cl = AddLinker(child, 2);
  rl->_target = child;
  rl->_peer = cl;
  // One list mixes the three kinds: a component elsewhere in the copied tree, one outside it, and
  // the holder itself.
  rl->_peers = {cl, outsideLinker, rl};
  cl->_target = outside;
  // The two linkers point at each other, so whichever is copied first refers to one that has no
  // copy yet.
  cl->_peer = rl;

  Object* copy = w->Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Root");
  Object* copyChild = &copy->GetTransform().GetChild(0)->GetObject();
  EXPECT_EQ(copyChild->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  auto* crl = copy->GetComponent<Linker>();
  auto* ccl = copyChild->GetComponent<Linker>();
  ASSERT_TRUE(crl && ccl);
  // First make sure this is a new component, since the value checks would also pass on the
  // original.
  EXPECT_NE(crl, rl);
  EXPECT_EQ(crl->_value, 1);
  EXPECT_EQ(crl->_target.Get(), copyChild);
  EXPECT_EQ(crl->_peer.Get(), ccl);
  ASSERT_EQ(crl->_peers.size(), 3u);
  EXPECT_EQ(crl->_peers[0].Get(), ccl);
  EXPECT_EQ(crl->_peers[1].Get(), outsideLinker) << "outside the copy: unchanged";
  EXPECT_EQ(crl->_peers[2].Get(), crl);
  EXPECT_EQ(ccl->_target.Get(), outside);
  EXPECT_EQ(ccl->_peer.Get(), crl);
  // 2 is the copied child's value. 0 would mean that its fields were not filled yet, and -1 that
  // the reference was still empty.
  EXPECT_EQ(crl->awakeSawPeerValue, 2) << "Awake runs once the whole copy is filled in";
}

// Panel places Button twice, so the id "label" exists twice in the finished tree. A reference made
// inside Button has to find the label of its own placement, while Panel reaches one through the
// placement's id, as in "ok/label".
TEST_F(InstantiateTest, TemplateWithNestedTemplateOverridesAndReferences) {
  w.assets->AddSource("T/Button", json::parse(R"({"type": "Template", "fields": {"root": {
      "name": "Button", "id": "button",
      "components": [{"type": "Linker", "fields": {"_value": 5, "_target": "label",
                      "_peer": null, "_peers": [], "_sample": null}}],
      "children": [{"name": "Label", "id": "label",
                    "transform": {"position": [0, 1, 0]}}]}}})"));
  w.assets->AddSource("T/Panel", json::parse(R"({"type": "Template", "fields": {"root": {
      "name": "Panel",
      "components": [{"type": "Linker", "fields": {"_value": 1, "_target": "ok/label",
                      "_peer": "ok", "_peers": ["ok", "cancel"], "_sample": null}}],
      "children": [
        {"template": "T/Button", "id": "ok", "name": "Ok"},
        {"template": "T/Button", "id": "cancel", "name": "Cancel", "active": false,
         "transform": {"position": [3, 0, 0]},
         "overrides": {"#Linker": {"_value": 7}}}]}}})"));
  // The JSON shows two more rules: an id alone, such as "ok", selects the matching component on
  // that node when the field holds a component, and an override key such as "#Linker" picks a
  // component on the placed root and replaces just the fields it lists.
  auto t = w.assets->Load<engine::Template>("T/Panel");
  ASSERT_TRUE(t);
  Object* panel = w->Instantiate(*t);
  // Checked before the tree is examined, so a reference that failed to resolve is shown by its
  // message.
  ASSERT_TRUE(w.assets->Errors().empty()) << w.assets->Errors().front().ToString();
  ASSERT_NE(panel, nullptr);
  auto* ok = panel->GetTransform().Find("Ok");
  auto* cancel = panel->GetTransform().Find("Cancel");
  ASSERT_TRUE(ok && cancel);
  // Inactive because of the placement in Panel, yet still found by name.
  EXPECT_FALSE(cancel->GetObject().ActiveSelf());
  EXPECT_EQ(cancel->LocalPosition(), glm::vec3(3, 0, 0));
  auto* pl = panel->GetComponent<Linker>();
  auto* okl = ok->GetObject().GetComponent<Linker>();
  auto* cl = cancel->GetObject().GetComponent<Linker>();
  // The placement without overrides keeps the template's 5, so the override on Cancel did not
  // reach the shared template.
  EXPECT_EQ(okl->_value, 5);
  EXPECT_EQ(cl->_value, 7) << "override applied on top of the placed template";
  EXPECT_EQ(pl->_peer.Get(), okl);
  EXPECT_EQ(pl->_target.Get(), &ok->Find("Label")->GetObject());
  EXPECT_EQ(okl->_target.Get(), &ok->Find("Label")->GetObject()) << "inner ids stay inner";
  // The override named only _value, so _target still comes from Button and leads to Cancel's own
  // label.
  EXPECT_EQ(cl->_target.Get(), &cancel->Find("Label")->GetObject());
  ASSERT_EQ(pl->_peers.size(), 2u);
  EXPECT_EQ(pl->_peers[1].Get(), cl);
}

TEST_F(InstantiateTest, BrokenTreesReportAndStillBuild) {
  testing_support::LogCapture quiet;
  struct Case {
    // JSON for the root node of a template stored as "B"; that is why a child with "template": "B"
    // places itself.
    const char* node;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"components": [{"type": "Nope"}]})",
       "content/B.json: /fields/root/components/0/type: unknown component type \"Nope\""},
      {R"({"components": [{"type": "Linker", "fields": {"_value": 1, "_target": "ghost",
          "_peer": null, "_peers": [], "_sample": null}}]})",
       "content/B.json: /fields/root/components/0/fields/_target: dangling reference \"ghost\": "
       "no node with that id"},
      {R"({"id": "me", "components": [{"type": "Linker", "fields": {"_value": 1,
          "_target": null, "_peer": "kid", "_peers": [], "_sample": null}}],
          "children": [{"id": "kid"}]})",
       "content/B.json: /fields/root/components/0/fields/_peer: node \"kid\" has no Linker"},
      {R"({"id": "me", "components": [{"type": "Linker", "fields": {"_value": 1,
          "_target": null, "_peer": "me#Linker:1", "_peers": [], "_sample": null}}]})",
       "content/B.json: /fields/root/components/0/fields/_peer: reference \"me#Linker:1\": "
       "node has no Linker number 1"},
      {R"({"id": "me", "components": [{"type": "Linker", "fields": {"_value": 1,
          "_target": null, "_peer": "me#Linker:one", "_peers": [], "_sample": null}}]})",
       "content/B.json: /fields/root/components/0/fields/_peer: reference \"me#Linker:one\": "
       "expected a component number after ':'"},
      {R"({"id": "me", "components": [{"type": "Linker", "fields": {"_value": 1,
          "_target": null, "_peer": "me#RectTransform", "_peers": [], "_sample": null}},
          {"type": "RectTransform"}]})",
       "content/B.json: /fields/root/components/0/fields/_peer: reference "
       "\"me#RectTransform\": RectTransform is not a Linker"},
      {R"({"children": [{"template": "Missing"}]})",
       "content/B.json: /fields/root/children/0/template: no template \"Missing\""},
      {R"({"children": [{"template": "B"}]})",
       "content/B.json: /fields/root/children/0/template: templates placed too deep (a template "
       "placing itself?)"},
      {R"({"transform": {"position": [1, 2]}})",
       "content/B.json: /fields/root/transform/position: expected a list of 3 numbers, got [1,2]"},
      {R"({"colour": 1})", "content/B.json: /fields/root/colour: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    // A new world for each case brings an empty error list and a free path "B".
    testing_support::TestWorld local;
    json doc = {{"type", "Template"}, {"fields", {{"root", json::parse(c.node)}}}};
    local.assets->AddSource("B", doc);
    auto t = local.assets->Load<engine::Template>("B");
    // The template itself loads even with a faulty node inside.
    ASSERT_TRUE(t);
    // An object has to come back despite the fault, so one bad node does not cost the whole tree.
    EXPECT_NE(local->Instantiate(*t), nullptr);
    std::vector<std::string> messages;
    for (auto& e : local.assets->Errors()) messages.push_back(e.ToString());
    ASSERT_FALSE(messages.empty());
    // Searches all messages, because a fault may bring others with it; the text after UnderRoot
    // must match completely.
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        testing_support::UnderRoot(*local.assets, c.expected)),
              messages.end())
        << "first: " << messages.front();
  }
}

// Several components of one type on a node are told apart by their number.
TEST_F(InstantiateTest, ReferenceNamesOneOfSeveralComponentsOfAType) {
  // Writes out all five fields, because a missing one would be reported and the test requires an
  // empty error list. A null peer becomes JSON null.
  auto linker = [](int value, const char* peer) {
    return json{{"type", "Linker"},
                {"fields",
                 {{"_value", value},
                  {"_target", nullptr},
                  {"_peer", peer ? json(peer) : json(nullptr)},
                  {"_peers", json::array()},
                  {"_sample", nullptr}}}};
  };
  engine::Template t;
  // The tree is written straight into a Template made in code, so neither a source nor a load is
  // involved.
  t.Root() = {{"id", "trio"},
              {"components", {linker(1, nullptr), linker(2, nullptr), linker(3, nullptr)}},
              {"children",
               {{{"name", "First"}, {"components", {linker(10, "trio#Linker")}}},
                {{"name", "Third"}, {"components", {linker(30, "trio#Linker:2")}}},
                {{"name", "Plain"}, {"components", {linker(40, "trio")}}}}}};
  Object* root = w->Instantiate(t);
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(w.assets->Errors().empty()) << w.assets->Errors().front().ToString();
  // Follows pointers without checking them, so it relies on the asserts above: an unresolved peer
  // would already have been reported as an error.
  auto peerOf = [&](const char* child) {
    return root->GetTransform().Find(child)->GetObject().GetComponent<Linker>()->_peer->_value;
  };
  // Without a number the first Linker is meant. Numbers count from 0, so ":2" is the third one,
  // with value 3. An id without a type gives the first component that fits the field.
  EXPECT_EQ(peerOf("First"), 1);
  EXPECT_EQ(peerOf("Third"), 3);
  EXPECT_EQ(peerOf("Plain"), 1);
}

TEST_F(InstantiateTest, SceneLoadsAsynchronouslyAndKeepsSurvivors) {
  w.assets->AddSource("Scenes/One", json::parse(R"({"type": "Scene", "fields": {"objects": [
      {"name": "A", "components": [{"type": "Linker", "fields": {"_value": 1, "_target": null,
        "_peer": null, "_peers": [], "_sample": null}}]}, {"name": "B"}]}})"));
  w.assets->AddSource("Scenes/Two", json::parse(R"({"type": "Scene", "fields": {"objects": [
      {"name": "C"}]}})"));
  Object* survivor = w->CreateObject("Survivor");
  w->DontDestroyOnLoad(survivor);
  Object* plain = w->CreateObject("Plain");
  // plain itself would dangle once the object is destroyed; the Ref can still be tested
  // afterwards.
  engine::Ref<Object> plainRef(plain);

  // Scenes are loaded by bare name, while their source is stored under "Scenes/".
  auto op = w->Scenes().LoadSceneAsync("One");
  std::vector<float> progress;
  while (!op->IsDone()) {
    EXPECT_EQ(w->Find("A"), nullptr) << "nothing of the new scene is awake before it is done";
    w.Step();
    // Read after each step including the last, so two or more entries mean the load was spread
    // over at least two frames. The values must not fall and must end at 1.
    progress.push_back(op->Progress());
  }
  EXPECT_FALSE(op->Failed());
  EXPECT_GE(progress.size(), 2u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  ASSERT_NE(w->Find("A"), nullptr);
  EXPECT_EQ(w->Find("A")->GetComponent<Linker>()->awakeSawPeerValue, -1) << "Awake ran";
  // The old objects are looked for only after one more frame, because destruction takes effect at
  // the end of a frame.
  w.Step();
  EXPECT_FALSE(plainRef) << "objects of the previous scene go";
  EXPECT_EQ(w->Find("Survivor"), survivor);

  EXPECT_TRUE(w->Scenes().LoadScene("Two"));
  // The step lets the change of scene finish before the objects are looked up.
  w.Step();
  EXPECT_EQ(w->Find("A"), nullptr);
  EXPECT_NE(w->Find("C"), nullptr);
  EXPECT_EQ(w->Scenes().ActiveSceneName(), "Two");

  testing_support::LogCapture quiet;
  auto missing = w->Scenes().LoadSceneAsync("Nope");
  w.Step();
  // A failed load also counts as done, so a loop waiting on IsDone, like the one above, comes to
  // an end.
  EXPECT_TRUE(missing->IsDone() && missing->Failed());
  EXPECT_NE(w->Find("C"), nullptr) << "a failed load leaves the scene alone";
}

}  // namespace
