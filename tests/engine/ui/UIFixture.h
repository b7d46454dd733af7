#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace ui_fixture {

// Writes down every pointer event its object hears, as "down", "click" and so on.
class Recorder final : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerClickHandler {
  ENGINE_COMPONENT(Recorder)
 public:
  std::vector<std::string> events;
  void OnPointerEnter(engine::PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { events.push_back("exit"); }
  void OnPointerDown(engine::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(engine::PointerEventData&) override { events.push_back("click"); }
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
};

// A headless world with a window and one root canvas that matches its width.
class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWindow(1080, 1920);
    canvasObject = w->CreateObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetMatchWidthOrHeight(0);
    canvas->Refresh();
  }

  void SetWindow(int width, int height) {
    w->System<engine::Screen>().SetSize(width, height);
    w->System<engine::CanvasSystem>().Refresh();
  }

  // A rectangle under `parent` (the canvas when null).
  engine::RectTransform* Rect(const std::string& name, engine::Object* parent, glm::vec2 anchorMin,
                              glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                              glm::vec2 size) {
    engine::Object* o = w->CreateObject(name, &(parent ? parent : canvasObject)->GetTransform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetPivot(pivot);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  // A centred box of the given screen-unit size at a position from the canvas centre.
  engine::Image* Box(const std::string& name, glm::vec2 position, glm::vec2 size,
                     engine::Object* parent = nullptr) {
    auto* rt = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rt->GetObject().AddComponent<engine::Image>();
  }
  // Screen point of a canvas position measured from the centre (scale 1 window).
  static glm::vec2 At(glm::vec2 fromCentre) { return glm::vec2(540, 960) + fromCentre; }

  void Down(glm::vec2 p) {
    w->GetInput().QueuePointerDown(p);
    w.Step();
  }
  void Move(glm::vec2 p) {
    w->GetInput().QueuePointerMove(p);
    w.Step();
  }
  void Up(glm::vec2 p) {
    w->GetInput().QueuePointerUp(p);
    w.Step();
  }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  engine::PointerEvents& Events() { return w->System<engine::PointerEvents>(); }

  testing_support::TestWorld w;
  engine::Object* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_fixture
