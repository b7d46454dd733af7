/*
 * Drives a UIManager over a small panel tree built from JSON and checks which panels it shows or
 * hides, in what order, and what it reports as next and current state meanwhile. Probe panels
 * write their calls to a static journal, which the fixture empties before building the tree, and
 * the tests compare those lines with the active flags of the objects. The panel tests call Init
 * first, which already enters Start, and then ChangeState. A second, parameterised fixture adds a
 * camera rig to the same world and watches the projection and the world bend without calling Init.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/UIManager.h"
#include "game/presentation/BendControllerRadial.h"
#include "game/presentation/CameraController.h"
#include "game/ui/TweenAnimatedUIElement.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/game/flow/UIFixtures.h"
#include "tests/support/TestWorld.h"

using game::UIManager;
using game::UIState;
using nlohmann::json;
using namespace ui_testing;

namespace ui_manager_testing {

// Every call a probe panel receives, with the manager's two states at that moment.
struct Journal {
  // Static, so the lines outlive a fixture; its constructor clears them, and tests clear them
  // again to drop what Init wrote.
  static inline std::vector<std::string> lines;
  // Runs inside the next probe Show and at most once, because Show empties it before calling it.
  // It lets a test act in the middle of a state change.
  static inline std::function<void()> duringShow;
};

// Uses the enumerator's value as an index into the name table, so it relies on the names standing
// at the positions of their values.
std::string Name(UIState s) {
  return std::string(engine::EnumNames<UIState>::Get()[static_cast<int>(s)]);
}

class ProbeElement final : public game::UIElement {
  ENGINE_COMPONENT(ProbeElement)
 public:
  // The line is written before the base class acts, so the journal gives the order in which the
  // manager made its calls, not the order in which their effects ended.
  void Show() override {
    Note("show");
    // The exchange empties the hook before the old one runs. A Show reached from inside the hook,
    // or the next panel's Show, therefore finds nothing to run.
    if (Journal::duringShow) std::exchange(Journal::duringShow, nullptr)();
    UIElement::Show();
  }
  void Hide() override {
    Note("hide");
    UIElement::Hide();
  }
  void AltShow() override {
    Note("altshow");
    UIElement::AltShow();
  }
  void AltHide() override {
    Note("althide");
    UIElement::AltHide();
  }

 private:
  // Needs a live manager, since the instance is used without a null check. Reading both states at
  // the moment of the call is what lets tests tell a call made during a change (next differs from
  // current) from one made after it.
  void Note(const char* what) {
    const UIManager* ui = UIManager::Instance();
    Journal::lines.push_back(GetObject().Name() + " " + what + " next=" + Name(ui->NextState()) +
                             " current=" + Name(ui->CurrentState()));
  }
};

// A tween-animated panel of a class of its own.
class DerivedPanel final : public game::TweenAnimatedUIElement {
  ENGINE_COMPONENT(DerivedPanel)
};

// Registration is what lets the JSON trees below create these components by their type names.
ENGINE_REGISTER_COMPONENT(ProbeElement)
ENGINE_REGISTER_COMPONENT(DerivedPanel)

}  // namespace ui_manager_testing

namespace {

using ui_manager_testing::Journal;

// The id doubles as the object name, so one string serves both the id references in the state
// views and the lookups by name in the tests.
json Panel(const std::string& id, const std::string& type, json fields = json::object()) {
  return {{"name", id}, {"id", id}, {"components", json::array({Component(type, fields)})}};
}

// Takes the state's text from the enum names, so a view's "uIState" follows the enumerator instead
// of a spelling repeated by hand.
json View(UIState state, json elements) {
  std::string name = ui_manager_testing::Name(state);
  return {{"title", name}, {"uIState", name}, {"activeElements", std::move(elements)}};
}

// The game settings as shipped, with the given action-phase camera type.
json GameSettingsWith(const char* cameraType) {
  // The parse throws if the settings file cannot be read, so a wrong asset root stops the tests
  // here. Only the camera type is changed; the other fields keep their values from the file.
  std::ifstream in(engine::AssetStore::DefaultRoot() / "Settings/Game Settings.json");
  json doc = json::parse(in);
  doc["fields"]["_apCameraType"] = cameraType;
  return doc;
}

// A manager with Shared listed by Start and ActionPhase, B listed twice by ActionPhase, two
// entries for Lose (the first wins), no elements in Finish and no entry for LoadingScreen.
class UIManagerTest : public ::testing::Test {
 protected:
  // Order matters: the journal is emptied and the changed settings are added before the tree is
  // built, so whatever the build and the first step do already meets them. Init is left to the
  // tests, which need to see its effects separately.
  explicit UIManagerTest(const char* cameraType = "Perspective") : settings(w.assets.get()) {
    Journal::lines.clear();
    Journal::duringShow = nullptr;
    w.assets->AddSource("Settings/Game Settings", GameSettingsWith(cameraType));
    // The list order is tested as well: panels are expected in the order they are first named
    // here, and the first Lose entry has to win over the second.
    json views = json::array({
        View(UIState::Start, {"A", "Shared"}),
        View(UIState::ActionPhase, {"B", "Shared", "B"}),
        View(UIState::Lose, {"Derived"}),
        View(UIState::Lose, {"A"}),
        View(UIState::Finish, json::array()),
        View(UIState::TransitionToWin, {"A"}),
    });
    // The menu group starts at an opacity of 0.25 rather than 0 or 1, so flipping it gives a value
    // that a plain on/off switch could not produce.
    json root = {
        {"name", "UI"},
        {"components", json::array({Component("UIManager", {{"_stateViews", views},
                                                            {"_mainMenuCanvasGroup", "Menu"},
                                                            {"_clickDistributor", nullptr}})})},
        {"children",
         json::array(
             {Panel("A", "ProbeElement"),
              Panel("Shared", "ProbeElement"),
              Panel("B", "ProbeElement"),
              Panel("Derived", "DerivedPanel", AnimatedPanelFields(0)),
              {{"name", "Menu"}, {"id", "Menu"}, {"components", json::array({Group(0.25f)})}}})}};
    ui = board_testing::Build(*w, root)->GetComponent<UIManager>();
    w.Step();
  }

  // Reads the object's own active flag, so an inactive parent would not change the answer.
  bool Active(const char* name) {
    return w->Find("UI")->GetTransform().Find(name)->GetObject().ActiveSelf();
  }
  // Menu is left out because no state view lists it. Sets are compared, so a panel listed twice
  // counts once.
  std::set<std::string> ActivePanels() {
    std::set<std::string> out;
    for (const char* n : {"A", "Shared", "B", "Derived"}) {
      if (Active(n)) out.insert(n);
    }
    return out;
  }
  // Keeps the lines that start with the name and a space. The space ends the name, so a panel
  // whose name merely begins with the prefix is not picked up.
  std::vector<std::string> LinesOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : Journal::lines) {
      if (l.rfind(prefix + " ", 0) == 0) out.push_back(l);
    }
    return out;
  }

  testing_support::TestWorld w;
  // Must stay below the world: members are built in declaration order and this one takes the
  // world's asset store. It is also destroyed first.
  game_testing::ScopedSettingsStore settings;
  UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, EachStateShowsItsPanelsAndHidesTheRest) {
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(UIManager::Instance(), ui);
  ui->Init();
  struct Case {
    UIState state;
    std::set<std::string> active;
  };
  // The cases run in order on one manager, so each starts from the panels the previous one left
  // on. Going from Finish to LoadingScreen keeps the screen empty, and the last case checks that
  // Start can be entered again after other states.
  const Case cases[] = {
      {UIState::Start, {"A", "Shared"}},
      {UIState::ActionPhase, {"B", "Shared"}},
      {UIState::Lose, {"Derived"}},  // the first of the two entries
      {UIState::Finish, {}},
      {UIState::LoadingScreen, {}},  // no entry: no panels
      {UIState::TransitionToWin, {"A"}},
      {UIState::Start, {"A", "Shared"}},
  };
  // Checked before the first ChangeState: Init alone must already have brought up the panels of
  // Start.
  EXPECT_EQ(ActivePanels(), cases[0].active);
  for (const Case& c : cases) {
    SCOPED_TRACE(ui_manager_testing::Name(c.state));
    ui->ChangeState(c.state);
    EXPECT_EQ(ActivePanels(), c.active);
    EXPECT_EQ(ui->CurrentState(), c.state);
    // Once a change has finished both states agree; they differ only while it is under way.
    EXPECT_EQ(ui->NextState(), c.state);
  }
}

TEST_F(UIManagerTest, InitListsEachElementOnceAndSwitchesThemOffDirectly) {
  ui->Init();
  std::vector<std::string> names;
  for (const auto& e : ui->UIElements()) names.push_back(e->GetObject().Name());
  // The views name A, Shared and B more than once, yet each appears once, at the place of its
  // first mention: A and Shared from Start, B from ActionPhase, Derived from the first Lose entry.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Shared", "B", "Derived"}));
  // Init itself hides nobody; entering Start then hides every panel not in it, once.
  EXPECT_EQ(Journal::lines, (std::vector<std::string>{"A show next=Start current=Start",
                                                      "Shared show next=Start current=Start",
                                                      "B hide next=Start current=Start"}));
  Journal::lines.clear();
  // Derived is not a probe and writes no lines, so the check looks at Shared, which Start had on
  // and Lose does not list. Its line shows next already at Lose while current is still Start.
  ui->ChangeState(UIState::Lose);
  EXPECT_EQ(LinesOf("Shared"), (std::vector<std::string>{"Shared hide next=Lose current=Start"}));
}

// Showing goes by the list, so a duplicate entry repeats the call. Hiding goes by whether the new
// state lists the panel, so the duplicate must not turn B off again.
TEST_F(UIManagerTest, APanelListedTwiceIsShownTwiceAndNotHidden) {
  ui->Init();
  Journal::lines.clear();
  ui->ChangeState(UIState::ActionPhase);
  EXPECT_EQ(LinesOf("B"), (std::vector<std::string>{"B show next=ActionPhase current=Start",
                                                    "B show next=ActionPhase current=Start"}));
  EXPECT_TRUE(Active("B"));
}

TEST_F(UIManagerTest, ListenersHearTheStateOnceAfterItIsCurrent) {
  ui->Init();
  std::vector<std::string> heard;
  // Subscribed after Init, so the entry into Start is not heard. Each record pairs the state
  // passed to the listener with the manager's current state at that moment; equal halves prove
  // that the state was updated before the event was raised.
  ui->EnterStateEvent.Subscribe([&](UIState s) {
    heard.push_back(ui_manager_testing::Name(s) + "/" +
                    ui_manager_testing::Name(ui->CurrentState()));
  });
  ui->ChangeState(UIState::ActionPhase);
  ui->ChangeState(UIState::ActionPhase);  // re-entering raises again
  EXPECT_EQ(heard,
            (std::vector<std::string>{"ActionPhase/ActionPhase", "ActionPhase/ActionPhase"}));
}

// A pop-up opened by a panel's Show still sees the previous state as current.
TEST_F(UIManagerTest, AltHideDuringAChangeActsOnThePreviousState) {
  ui->Init();
  Journal::lines.clear();
  // B is the first panel listed for ActionPhase, so its first Show fires the hook. The manager has
  // then set the next state but not the current one, and the alternate hide goes to the panels of
  // Start.
  Journal::duringShow = [this] { ui->AltHideCurrentState(); };
  ui->ChangeState(UIState::ActionPhase);
  // A gets two calls: the alternate hide from the hook, then the ordinary hide because ActionPhase
  // does not list it. This order also shows that panels are shown before the others are hidden.
  EXPECT_EQ(LinesOf("A"), (std::vector<std::string>{"A althide next=ActionPhase current=Start",
                                                    "A hide next=ActionPhase current=Start"}));
  // No alternate hide may appear here: B belongs to the state being entered, not to the one still
  // current.
  EXPECT_EQ(LinesOf("B"), (std::vector<std::string>{"B show next=ActionPhase current=Start",
                                                    "B show next=ActionPhase current=Start"}));
  Journal::lines.clear();
  // With the change finished, the same kind of call reaches the panels of ActionPhase. B is listed
  // twice there and is called twice, just as with Show.
  ui->AltShowCurrentState();
  EXPECT_EQ(LinesOf("B"),
            (std::vector<std::string>{"B altshow next=ActionPhase current=ActionPhase",
                                      "B altshow next=ActionPhase current=ActionPhase"}));
  EXPECT_EQ(LinesOf("Shared"),
            (std::vector<std::string>{"Shared altshow next=ActionPhase current=ActionPhase"}));
}

TEST_F(UIManagerTest, ElementByTypeMatchesTheExactClassOnly) {
  ui->Init();
  // DerivedPanel inherits from TweenAnimatedUIElement and both are UIElements, yet asking for
  // either base finds nothing. A lookup that accepted subclasses would return a panel here.
  EXPECT_EQ(ui->ElementByType<game::TweenAnimatedUIElement>(), nullptr);
  EXPECT_EQ(ui->ElementByType<game::UIElement>(), nullptr);
  auto* derived = ui->ElementByType<ui_manager_testing::DerivedPanel>();
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(derived->GetObject().Name(), "Derived");
  // Three panels share this class; the answer is the first in element order, which is A.
  EXPECT_EQ(ui->ElementByType<ui_manager_testing::ProbeElement>()->GetObject().Name(), "A");
}

// The opacity becomes one minus itself: 0.25 gives 0.75, and a second call brings back 0.25. Init
// is not needed for this.
TEST_F(UIManagerTest, SwitchUIVisibilityFlipsTheMenuOpacity) {
  auto* menu =
      w->Find("UI")->GetTransform().Find("Menu")->GetObject().GetComponent<engine::CanvasGroup>();
  ui->SwitchUIVisibility();
  EXPECT_FLOAT_EQ(menu->Alpha(), 0.75f);
  ui->SwitchUIVisibility();
  EXPECT_FLOAT_EQ(menu->Alpha(), 0.25f);
}

// A camera rig with the main camera, for the projection switch.
class UIManagerCameraTest : public UIManagerTest,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  // GetParam is a static function, so it can be called here although the base class that provides
  // it is built after UIManagerTest. The camera type has to reach the settings before the UI tree
  // is built.
  UIManagerCameraTest() : UIManagerTest(GetParam()) {
    json rig = {
        {"name", "Rig"},
        {"children", json::array({{{"name", "Camera"},
                                   {"id", "camera"},
                                   {"components", json::array({game_testing::MainCamera()})}}})},
        {"components", json::array({Component("CameraController", {{"_camera", "camera"},
                                                                   {"_winConfettiBlast", nullptr},
                                                                   {"_confettiVfx", nullptr},
                                                                   {"_pivot", nullptr},
                                                                   {"_roadPosition", nullptr},
                                                                   {"_zoomDistance", 0},
                                                                   {"_zoomInTime", 0},
                                                                   {"_zoomOutTime", 0},
                                                                   {"_roadFOV", 60},
                                                                   {"_hudBand", nullptr},
                                                                   {"_boosterBand", nullptr}})})}};
    // The rig joins the world that already holds the UI, and the step runs before the controller
    // is asked for its camera.
    board_testing::Build(*w, rig);
    w.Step();
    camera = game::CameraController::Instance()->Camera();
  }
  engine::Camera* camera = nullptr;
};

TEST_P(UIManagerCameraTest, ProjectionFollowsTheStateOnlyWithAnOrthographicActionPhase) {
  ASSERT_NE(camera, nullptr);
  // Comparing as a std::string compares the text; comparing the parameter directly would compare
  // pointers.
  const bool ortho = std::string(GetParam()) == "Orthographic";
  struct Case {
    UIState state;
    bool orthographicBefore;
    bool orthographicAfter;  // with an orthographic action phase; otherwise unchanged
  };
  // Where a switch is expected, the camera starts in the opposite projection, so doing nothing
  // would fail. LoadingScreen starts once from each projection to show that it leaves both alone.
  const Case cases[] = {
      {UIState::Start, true, false},
      {UIState::ActionPhase, false, true},
      {UIState::Lose, false, true},
      {UIState::Finish, false, true},
      {UIState::TransitionToWin, false, true},
      {UIState::LoadingScreen, true, true},
      {UIState::LoadingScreen, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ui_manager_testing::Name(c.state));
    // Sets the starting projection again for each case, so the result does not depend on the state
    // entered before.
    camera->SetOrthographic(c.orthographicBefore);
    ui->ChangeState(c.state);
    // With a perspective action phase the expected value is simply the starting one, for all of
    // the states tried.
    EXPECT_EQ(camera->Orthographic(), ortho ? c.orthographicAfter : c.orthographicBefore);
  }
}

// Entering Start switches the world bend on whatever the projection does; other states
// leave it alone.
TEST_P(UIManagerCameraTest, StartSwitchesTheWorldBendOn) {
  // The bend starts switched off, so only a state change can turn it on. It names its own object
  // as the reference direction, which saves building another one.
  board_testing::Build(
      *w, {{"name", "Bend"},
           {"id", "bend"},
           {"components",
            json::array({Component("BendControllerRadial", {{"m_bendOn", false},
                                                            {"m_curveOrigin", nullptr},
                                                            {"m_referenceDirection", "bend"},
                                                            {"m_curvature", 50},
                                                            {"m_xScale", 1},
                                                            {"m_zScale", 1},
                                                            {"m_flatMargin", 0},
                                                            {"m_horizonWaves", false},
                                                            {"m_horizonWaveFrequency", 0}})})}});
  game::BendControllerRadial* bend = game::BendControllerRadial::Instance();
  ASSERT_NE(bend, nullptr);
  // ActionPhase comes first to show that it does not switch the bend on; Lose comes last to show
  // that leaving Start does not switch it off.
  ui->ChangeState(UIState::ActionPhase);
  EXPECT_FALSE(bend->BendOn());
  ui->ChangeState(UIState::Start);
  EXPECT_TRUE(bend->BendOn());
  ui->ChangeState(UIState::Lose);
  EXPECT_TRUE(bend->BendOn());
}

// Runs both parameterised tests once per camera type; the strings go unchanged into the
// "_apCameraType" setting.
INSTANTIATE_TEST_SUITE_P(CameraTypes, UIManagerCameraTest,
                         ::testing::Values("Orthographic", "Perspective"));

}  // namespace
