/*
 * Checks how queued mouse and touch input becomes enter, exit, down, up, click and drag effects on
 * interface objects. Tests build overlapping boxes and buttons, queue input at screen points and
 * step the world, since events are delivered during a frame. Results are read from click counters,
 * from the event names a Recorder has stored, or from the scroll position. Positions are measured
 * from the canvas centre and turned into pixels by At, which holds for the fixture's 1080 x 1920
 * window.
 */
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Image;
using engine::Object;
using engine::PointerEventData;
using engine::PointerEvents;
using ui_fixture::Recorder;

namespace {

// Forwards the pointer events it gets to another object, as a tutorial tap zone does.
class Relay final : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::PointerClickHandler {
  ENGINE_COMPONENT(Relay)
 public:
  // While this is unset, events stop here and nothing is forwarded.
  engine::Ref<Object> target;
  void OnPointerDown(PointerEventData& e) override {
    // A dispatch runs handlers of one kind only, so up and click each need their own forwarding
    // for the target to see a whole tap.
    if (target) PointerEvents::Dispatch<engine::PointerDownHandler>(*target, e);
  }
  void OnPointerUp(PointerEventData& e) override {
    if (target) PointerEvents::Dispatch<engine::PointerUpHandler>(*target, e);
  }
  void OnPointerClick(PointerEventData& e) override {
    if (target) PointerEvents::Dispatch<engine::PointerClickHandler>(*target, e);
  }
};

// Reads, in its Update, whether the tap of this frame landed on the interface.
class TapReader final : public engine::Component {
  ENGINE_COMPONENT(TapReader)
 public:
  // One entry for each frame that saw a press, 1 over the interface and 0 elsewhere; frames
  // without a press add nothing.
  std::vector<int> overUIOnTap;

 protected:
  void Update() override {
    if (GetWorld().GetInput().GetMouseButtonDown(0)) {
      overUIOnTap.push_back(GetWorld().System<PointerEvents>().IsPointerOverUI());
    }
  }
};

class PointerEventsTest : public ui_fixture::UITest {
 protected:
  struct Clickable {
    Button* button;
    int clicks = 0;
  };
  // A button filling a box; counts its clicks.
  Button* MakeButton(const std::string& name, glm::vec2 position, glm::vec2 size, int* clicks,
                     Object* parent = nullptr) {
    Image* img = Box(name, position, size, parent);
    auto* b = img->GetObject().AddComponent<Button>();
    b->SetTargetGraphic(img);
    // The counter is captured as a pointer, so it has to stay alive for as long as the button can
    // still be clicked.
    b->OnClick.Subscribe([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(PointerEventsTest, TopMostGraphicTakesTheTap) {
  int under = 0, over = 0, sorted = 0;
  MakeButton("Under", {0, 0}, {400, 400}, &under);
  MakeButton("Over", {100, 0}, {400, 400}, &over);  // later sibling: drawn over
  // Under spans x -200..200 and Over spans -100..300, so -150 lies on Under alone while 0 lies on
  // both.
  Tap(At({-150, 0}));
  EXPECT_EQ(under, 1) << "only Under is there";
  Tap(At({0, 0}));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1) << "the overlap goes to the one drawn on top";

  // A second canvas with a higher sort order wins over later hierarchy.
  Object* top = w->CreateObject("Top Canvas");
  top->AddComponent<engine::RectTransform>();
  top->AddComponent<engine::Canvas>()->SetSortOrder(5);
  Object* second = w->CreateObject("Second");  // created later, sort order 0
  second->AddComponent<engine::RectTransform>();
  second->AddComponent<engine::Canvas>();
  MakeButton("Sorted", {0, 0}, {100, 100}, &sorted, top);
  int late = 0;
  MakeButton("Late", {0, 0}, {100, 100}, &late, second);
  // Four buttons on three canvases now overlap at this point, and exactly one of them may count
  // the tap.
  Tap(At({0, 0}));
  EXPECT_EQ(sorted, 1);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(over, 1);
}

TEST_F(PointerEventsTest, GroupsThatDoNotBlockLetTapsPassAndMasksClip) {
  int under = 0, over = 0;
  MakeButton("Under", {0, 0}, {400, 400}, &under);
  Image* panel = Box("Panel", {0, 0}, {400, 400});
  auto* group = panel->GetObject().AddComponent<CanvasGroup>();
  MakeButton("Over", {0, 0}, {200, 200}, &over, &panel->GetObject());

  Tap(At({0, 0}));
  EXPECT_EQ(over, 1);
  // Over reaches only 100 from the centre, so this point is on the panel but beside its button.
  Tap(At({150, 150}));
  EXPECT_EQ(under, 0) << "the panel's own image blocks";
  group->SetBlocksRaycasts(false);
  Tap(At({0, 0}));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1) << "panel and its button let the tap through";
  group->SetBlocksRaycasts(true);
  // Over is the panel's only child, so child 0 is its object. The new group blocks by default, and
  // once it ignores its parents, the panel's setting no longer decides for it.
  auto* inner =
      panel->GetObject().GetTransform().GetChild(0)->GetObject().AddComponent<CanvasGroup>();
  inner->SetIgnoreParentGroups(true);
  group->SetBlocksRaycasts(false);
  Tap(At({0, 0}));
  EXPECT_EQ(over, 2) << "a group that ignores its parents is not opened by them";

  // A masked child sticking out of its mask is hit only inside the mask.
  int clipped = 0;
  Image* window = Box("Window", {0, -600}, {100, 100});
  window->GetObject().AddComponent<engine::Mask>();
  // Otherwise the window's own image could take part in the hit test, and the taps would no longer
  // be about the masked button alone.
  window->SetRaycastTarget(false);
  MakeButton("Wide", {0, 0}, {600, 100}, &clipped, &window->GetObject());
  // Wide spans x -300..300 but the mask only -50..50, so 200 is on the button and outside the
  // mask.
  Tap(At({200, -600}));
  EXPECT_EQ(clipped, 0);
  Tap(At({0, -600}));
  EXPECT_EQ(clipped, 1);
}

TEST_F(PointerEventsTest, OnlyLiveInteractableButtonsClick) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(Button&);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.SetInteractable(false); }},
      {"component disabled", [](Button& b) { b.SetEnabled(false); }},
      {"group not interactable",
       [](Button& b) { b.GetObject().AddComponent<CanvasGroup>()->SetInteractable(false); }},
      {"object inactive", [](Button& b) { b.GetObject().SetActive(false); }},
  };
  float y = -800;
  for (const Case& c : cases) {
    int clicks = 0;
    Button* b = MakeButton(c.name, {0, y}, {100, 100}, &clicks);
    Tap(At({0, y}));
    // Shows that the button works before it is spoiled; without this, a button that never clicked
    // would pass the check below.
    ASSERT_EQ(clicks, 1) << c.name << ": clicks while it is fine";
    c.spoil(*b);
    Tap(At({0, y}));
    EXPECT_EQ(clicks, 1) << c.name;
    // Buttons are 100 high and stay in the world after their turn, so a step of 200 keeps each tap
    // clear of the earlier ones.
    y += 200;
  }
}

TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameObjectAndExitFollowsALeavingPress) {
  Image* a = Box("A", {-200, 0}, {100, 100});
  Image* b = Box("B", {200, 0}, {100, 100});
  auto* ra = a->GetObject().AddComponent<Recorder>();
  auto* rb = b->GetObject().AddComponent<Recorder>();

  Move(At({-200, 0}));
  Down(At({-200, 0}));
  Move(At({200, 0}));
  Up(At({200, 0}));
  // The up goes to the object that was pressed, wherever the pointer is by then, but a click also
  // needs the pointer to be back over it.
  EXPECT_EQ(ra->events, (std::vector<std::string>{"enter", "down", "exit", "up"}));
  EXPECT_EQ(rb->events, (std::vector<std::string>{"enter"})) << "no down, up or click on B";

  ra->events.clear();
  Move(At({-200, 0}));
  Down(At({-200, 0}));
  // The middle is bare: A ends at x -150 and B starts at 150, so A is left without B being
  // entered.
  Move(At({0, 0}));
  Move(At({-200, 0}));
  Up(At({-200, 0}));
  EXPECT_EQ(ra->events, (std::vector<std::string>{"enter", "down", "exit", "enter", "up", "click"}))
      << "back over the pressed object before release: a click";
}

TEST_F(PointerEventsTest, PointerOverUIAndTouches) {
  int clicks = 0;
  MakeButton("Button", {0, 0}, {200, 200}, &clicks);
  Move(At({0, 500}));
  EXPECT_FALSE(Events().IsPointerOverUI());
  Move(At({0, 0}));
  EXPECT_TRUE(Events().IsPointerOverUI());

  // A finger reported as a touch and as the mouse clicks once.
  w->GetInput().QueueTouch(3, engine::TouchPhase::Began, At({10, 0}));
  // Queued before the same step as the touch, so both reports of the one finger are handled in a
  // single frame.
  w->GetInput().QueuePointerDown(At({10, 0}));
  w.Step();
  EXPECT_TRUE(Events().IsPointerOverUI(3));
  w->GetInput().QueueTouch(3, engine::TouchPhase::Ended, At({10, 0}));
  w->GetInput().QueuePointerUp(At({10, 0}));
  w.Step();
  EXPECT_EQ(clicks, 1);
  w->GetInput().QueueTouch(4, engine::TouchPhase::Began, At({10, 0}));
  w.Step();
  w->GetInput().QueueTouch(4, engine::TouchPhase::Canceled, At({10, 0}));
  w.Step();
  EXPECT_EQ(clicks, 1) << "a cancelled touch does not click";

  // Two fingers on two buttons at once: each press is its own.
  int other = 0;
  // Made only now, because the first check in this test needs the point (0, 500) to be empty.
  MakeButton("Other", {0, 500}, {200, 200}, &other);
  w->GetInput().QueueTouch(1, engine::TouchPhase::Began, At({0, 0}));
  w->GetInput().QueueTouch(2, engine::TouchPhase::Began, At({0, 500}));
  w.Step();
  w->GetInput().QueueTouch(2, engine::TouchPhase::Ended, At({0, 500}));
  w.Step();
  EXPECT_EQ(other, 1);
  EXPECT_EQ(clicks, 1) << "finger 1 is still down";
  // The move and the lift arrive in the same frame, so the finger is never seen resting on Other
  // between frames.
  w->GetInput().QueueTouch(1, engine::TouchPhase::Moved, At({0, 500}));
  w->GetInput().QueueTouch(1, engine::TouchPhase::Ended, At({0, 500}));
  w.Step();
  EXPECT_EQ(clicks, 1) << "finger 1 lifted over the other button";
  EXPECT_EQ(other, 1);
}

TEST_F(PointerEventsTest, GameCodeKnowsInItsUpdateWhetherTheTapHitTheInterface) {
  int clicks = 0;
  Button* b = MakeButton("Button", {0, 0}, {200, 200}, &clicks);
  auto* reader = w->CreateObject("Board")->AddComponent<TapReader>();
  // Runs inside the click, where an empty list proves that Update has not yet read this tap. The
  // second tap misses the button, so the check runs only once.
  b->OnClick.Subscribe([&] { EXPECT_TRUE(reader->overUIOnTap.empty()) << "click comes first"; });
  w.Step();
  // Quick taps: down and up between two frames, so the click and Update share a frame.
  for (glm::vec2 p : {At({0, 0}), At({0, 600})}) {
    w->GetInput().QueuePointerDown(p);
    w->GetInput().QueuePointerUp(p);
    w.Step();
  }
  // Two entries for two taps also show that a press is still visible to Update when its release
  // came in the same frame.
  EXPECT_EQ(reader->overUIOnTap, (std::vector<int>{1, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, RelayedEventsReachTheTarget) {
  int clicks = 0;
  // It spans y -550..-450 and the zone -150..150, so a tap at the centre can reach the button only
  // through the relay.
  Button* target = MakeButton("Target", {0, -500}, {100, 100}, &clicks);
  auto* rec = target->GetObject().AddComponent<Recorder>();
  // A zone over everything that forwards to the button.
  Image* zone = Box("Zone", {0, 0}, {300, 300});
  zone->GetObject().AddComponent<Relay>()->target = &target->GetObject();

  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rec->Count("down"), 1);
  EXPECT_EQ(rec->Count("up"), 1);

  // A dispatch call alone runs just the one kind.
  PointerEventData data;
  // The result tells whether a handler of that kind was found: the button takes clicks, while
  // nothing on the object takes the drag tried below.
  EXPECT_TRUE(PointerEvents::Dispatch<engine::PointerClickHandler>(target->GetObject(), data));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(rec->Count("down"), 1);
  EXPECT_FALSE(PointerEvents::Dispatch<engine::DragHandler>(target->GetObject(), data))
      << "nothing there handles drags";
}

TEST_F(PointerEventsTest, DraggingAScrollStripCancelsThePressOfItsButton) {
  Image* view = Box("Viewport", {0, 0}, {400, 400});
  view->GetObject().AddComponent<engine::Mask>();
  auto* scroll = view->GetObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform* content =
      Rect("Content", &view->GetObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1000});
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetInertia(false);
  int clicks = 0;
  Button* item = MakeButton("Item", {0, 0}, {400, 100}, &clicks, &content->GetObject());
  auto* rec = item->GetObject().AddComponent<Recorder>();
  // The content's top is at the viewport's top, y 200, so its centre is at 200 - 500 = -300.
  // Raising the item by 300 from there puts it at 0, under the coming press.
  item->GetObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
      {0, 300});  // on the viewport's centre

  Down(At({0, 0}));
  Move(At({0, 50}));
  // The item travels with the content and is under the pointer again at release, so only the
  // cancelled press keeps it from clicking. The content moves by the full 150, including the
  // stretch before the drag was recognised.
  Move(At({0, 150}));
  Up(At({0, 150}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(rec->Count("up"), 1) << "the press is let go when the drag starts";
  EXPECT_NEAR(content->AnchoredPosition().y, 150, 1e-3);
  EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-3) << "vertical only";

  // Clamped: dragging down past the top stops at the top.
  Down(At({0, 0}));
  // The content stands at 150 and would go to -250 if it followed the pointer all the way.
  Move(At({0, -400}));
  Up(At({0, -400}));
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);

  // With inertia the strip glides on after the release, and slows down.
  scroll->SetInertia(true);
  Down(At({0, 0}));
  Move(At({0, 20}));
  Move(At({0, 60}));
  Up(At({0, 60}));
  // Read right after the release, so any later movement comes from inertia and not from the
  // pointer.
  float released = content->AnchoredPosition().y;
  w.Step();
  float next = content->AnchoredPosition().y;
  w.StepSeconds(0.5);
  EXPECT_GT(next, released);
  EXPECT_GT(content->AnchoredPosition().y, next);
  EXPECT_LT(glm::length(scroll->Velocity()), 2400.0f);
  w.StepSeconds(5);
  // The comparison is exact, so the velocity has to be set to zero in the end and not merely
  // shrink towards it.
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f)) << "comes to rest";
}

}  // namespace

// Both types live in the unnamed namespace above, whose names can be used unqualified in the rest
// of this file.
ENGINE_REGISTER_COMPONENT(Relay)
ENGINE_REGISTER_COMPONENT(TapReader)
