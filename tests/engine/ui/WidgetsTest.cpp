/*
 * Builds each widget in code on the fixture's canvas, drives it through setters, pointer gestures
 * and queued keyboard input, and compares its state with the events it sent. Listeners append to
 * local vectors, so the tests can tell a silent change from an announced one. Some results are
 * read straight after a call, while typed text, closing lists and colour fades are read after the
 * world has stepped.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

using engine::Color;
using engine::Image;
using engine::Key;
using engine::Object;
using engine::RectTransform;
using engine::TextLabel;

namespace {

class WidgetsTest : public ui_fixture::UITest {
 protected:
  // The widget sits on the same object as the image that serves as its target graphic, so one box
  // both takes the pointer and shows the tint.
  template <class W>
  W* Widget(const std::string& name, glm::vec2 position, glm::vec2 size) {
    Image* img = Box(name, position, size);
    W* widget = img->GetObject().AddComponent<W>();
    widget->SetTargetGraphic(img);
    return widget;
  }
  // Stretches over the parent and gives up raycasts, so a press on the text is left to the
  // widget's own image.
  TextLabel* Label(Object& parent) {
    auto* t = Rect("Label", &parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                  ->GetObject()
                  .AddComponent<TextLabel>();
    t->SetRaycastTarget(false);
    return t;
  }
};

TEST_F(WidgetsTest, ToggleNotifiesOnChangesOnlyAndShowsItsCheck) {
  auto* toggle = Widget<engine::Toggle>("Toggle", {0, 0}, {100, 100});
  Image* check = Box("Check", {0, 0}, {50, 50}, &toggle->GetObject());
  toggle->SetCheckGraphic(check);
  // The toggle starts off, so attaching the check is enough to hide it.
  EXPECT_FALSE(check->Enabled());
  std::vector<bool> heard;
  toggle->OnValueChanged.Subscribe([&](bool on) { heard.push_back(on); });

  toggle->SetIsOn(false);
  EXPECT_TRUE(heard.empty()) << "no change, no event";
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->Enabled());
  EXPECT_TRUE(heard.empty());
  // This tap must report false, which proves the silent call above really changed the state. Had
  // it changed only the picture, the two taps would report true, then false.
  Tap(At({0, 0}));
  EXPECT_FALSE(check->Enabled());
  Tap(At({0, 0}));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  toggle->SetInteractable(false);
  // Inside the toggle, whose edges are at 50, but outside the check, whose edges are at 25, so the
  // tap meets the toggle's own image.
  Tap(At({-40, 40}));
  EXPECT_EQ(heard.size(), 2u) << "a non-interactable toggle ignores taps";
}

TEST_F(WidgetsTest, SliderClampsRoundsFillsAndFollowsThePointer) {
  auto* slider = Widget<engine::Slider>("Slider", {0, 0}, {400, 40});
  RectTransform* area =
      Rect("Fill Area", &slider->GetObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* fill =
      Rect("Fill", &area->GetObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  slider->SetFillRect(fill);
  std::vector<float> heard;
  slider->OnValueChanged.Subscribe([&](float v) { heard.push_back(v); });
  // Raising the maximum leaves the value alone and sends nothing. Raising the minimum then pushes
  // the value to 10, which gives the single event expected below.
  slider->SetMaxValue(20);
  slider->SetMinValue(10);
  EXPECT_EQ(heard, (std::vector<float>{10})) << "the value moved up to the new minimum";
  struct Case {
    float set, expected;
  };
  // 25 and -3 fall outside 10 to 20 and stop at the ends; 12.25 stays as it is because whole
  // numbers are still off.
  const Case cases[] = {{15, 15}, {25, 20}, {-3, 10}, {12.25f, 12.25f}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
  }
  heard.clear();
  slider->SetValueWithoutNotify(18);
  EXPECT_TRUE(heard.empty());
  // (18 - 10) / (20 - 10) = 0.8 of the 400 width. No step runs in between, so the setter itself
  // has to move the fill.
  EXPECT_FLOAT_EQ(fill->Size().x, 400 * 0.8f) << "the fill spans the value";
  slider->SetWholeNumbers(true);
  slider->SetValue(13.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 14);
  // 13.6 rounds to 14, and (14 - 10) / 10 = 0.4.
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);

  // Pressing a quarter of the way along sets a quarter of the range; dragging follows.
  slider->SetWholeNumbers(false);
  // The slider spans -200 to 200, so -100 is a quarter along: 10 + 0.25 * 10 = 12.5. Rounding had
  // to be switched off first for that value to survive.
  Down(At({-100, 0}));
  EXPECT_NEAR(slider->Value(), 12.5f, 1e-4);
  Move(At({100, 0}));
  EXPECT_NEAR(slider->Value(), 17.5f, 1e-4);
  Move(At({300, 0}));
  EXPECT_FLOAT_EQ(slider->Value(), 20) << "dragged past the end";
  Up(At({300, 0}));

  // The slider covers x 340 to 740 and 15 is half the range, so the fill is 200 wide. Filling from
  // the left would give 340 to 540 instead.
  slider->SetDirection(engine::SliderDirection::RightToLeft);
  slider->SetValue(15);
  auto c = fill->WorldCorners();
  EXPECT_NEAR(c[0].x, 540, 1e-3) << "right to left fills from the right edge";
  EXPECT_NEAR(c[2].x, 740, 1e-3);
}

TEST_F(WidgetsTest, DropdownOpensOnClickAndAChoiceOrABlockerTapClosesIt) {
  auto* dd = Widget<engine::Dropdown>("Dropdown", {0, 0}, {300, 80});
  Object& root = dd->GetObject();
  dd->SetCaptionText(Label(root));
  // The list: under the dropdown, 240 high, one 80-high item at its top.
  RectTransform* list = Rect("Template", &root, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 240});
  list->GetObject().AddComponent<Image>();
  // One item with a toggle and a label is the pattern for the whole list; opening it with three
  // options yields three labels.
  RectTransform* item =
      Rect("Item", &list->GetObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80});
  item->GetObject().AddComponent<Image>();
  item->GetObject().AddComponent<engine::Toggle>();
  Label(item->GetObject());
  dd->SetTemplate(list);

  dd->AddOptions({"Alpha", "Beta"});
  dd->AddOption("Gamma");
  EXPECT_EQ(dd->CaptionText()->Text(), "Alpha");
  std::vector<int> heard;
  dd->OnValueChanged.Subscribe([&](int v) { heard.push_back(v); });

  Tap(At({0, 0}));
  ASSERT_TRUE(dd->IsExpanded());
  auto labels = dd->ListObject()->GetComponentsInChildren<TextLabel>();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[2]->Text(), "Gamma");
  // Items sit 80 apart below the dropdown (whose bottom edge is at 920): Gamma at 720..800.
  Tap(At({0, 760 - 960}));
  EXPECT_EQ(heard, (std::vector<int>{2}));
  EXPECT_EQ(dd->CaptionText()->Text(), "Gamma");
  // The new value and caption are checked right after the tap, but the closed list only after a
  // step. The labels gathered above belong to that list and are not used again.
  w.Step();
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->ListObject(), nullptr);

  // Open again and tap outside: closes, no change.
  Tap(At({0, 0}));
  ASSERT_TRUE(dd->IsExpanded());
  // This is y 1660, far above the dropdown's top edge at 1000.
  Tap(At({0, 700}));
  w.Step();
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(heard.size(), 1u);

  dd->SetValueWithoutNotify(0);
  dd->ClearOptions();
  EXPECT_EQ(dd->CaptionText()->Text(), "");
  dd->AddOptions({"One", "Two"});
  // With two options the last index is 1, so 7 becomes 1. The listener hears the kept value, not
  // the requested one.
  dd->SetValue(7);
  EXPECT_EQ(dd->Value(), 1) << "kept within the options";
  EXPECT_EQ(heard.back(), 1);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileFocused) {
  auto* field = Widget<engine::InputField>("Field", {0, 0}, {400, 80});
  TextLabel* shown = Label(field->GetObject());
  Image* placeholder = Box("Placeholder", {0, 0}, {10, 10}, &field->GetObject());
  placeholder->SetRaycastTarget(false);
  field->SetTextComponent(shown);
  field->SetPlaceholder(placeholder);
  // The limit counts characters, not bytes: the five characters kept below take six bytes in
  // UTF-8.
  field->SetCharacterLimit(5);
  std::vector<std::string> changes, ends;
  field->OnValueChanged.Subscribe([&](const std::string& s) { changes.push_back(s); });
  field->OnEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });

  // Text typed without focus is dropped, not saved up; the field later holds only what was typed
  // after the tap.
  w->GetInput().QueueText("ignored");
  w.Step();
  EXPECT_EQ(field->Text(), "") << "not focused yet";
  EXPECT_TRUE(placeholder->Enabled());
  Tap(At({0, 0}));
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(Events().WantsTextInput());
  w->GetInput().QueueText("h\xC3\xA9llo world");  // "héllo world": five characters fit
  w.Step();
  EXPECT_EQ(field->Text(), "h\xC3\xA9llo");
  EXPECT_EQ(shown->Text(), field->Text());
  EXPECT_FALSE(placeholder->Enabled());
  w->GetInput().QueueKey(Key::Backspace, true);
  w.Step();
  // Release and press are queued together so that the next step sees a fresh press, not a key
  // still held from the last one.
  w->GetInput().QueueKey(Key::Backspace, false);
  w->GetInput().QueueKey(Key::Backspace, true);
  w.Step();
  EXPECT_EQ(field->Text(), "h\xC3\xA9l");
  w->GetInput().QueueKey(Key::Backspace, false);
  w->GetInput().QueueKey(Key::Backspace, true);
  w.Step();
  EXPECT_EQ(field->Text(), "h\xC3\xA9") << "backspace takes a whole character";
  // One change for the whole typed batch and one for each of the three backspaces.
  EXPECT_EQ(changes.size(), 4u);

  Tap(At({0, 600}));  // a press elsewhere ends the edit
  w.Step();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Events().WantsTextInput());
  EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9"}));

  struct Case {
    engine::InputContentType type;
    const char* typed;
    const char* kept;
  };
  // The integer type keeps a minus only at the front and drops the letter; the decimal type keeps
  // the first point only; the standard type drops the tab and the delete character.
  const Case cases[] = {
      {engine::InputContentType::IntegerNumber, "-1a2-3", "-123"},
      {engine::InputContentType::DecimalNumber, "3.1.4x", "3.14"},
      {engine::InputContentType::Standard, "a\tb\x7F", "ab"},
  };
  // A limit of 0 does not mean an empty field, as the cases below keep up to four characters.
  field->SetCharacterLimit(0);
  for (const Case& c : cases) {
    field->SetContentType(c.type);
    field->SetText(c.typed);
    EXPECT_EQ(field->Text(), c.kept) << c.typed;
  }
}

TEST_F(WidgetsTest, ButtonTintFadesInUnscaledTimeAndShowsDisabled) {
  auto* button = Widget<engine::Button>("Button", {0, 0}, {200, 200});
  // The cast holds because Widget passed an Image as the target graphic.
  Image* img = static_cast<Image*>(button->TargetGraphic());
  img->SetColor({1, 0, 0, 1});
  engine::ColorBlock colors;
  colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  colors.disabled = {0.2f, 0.2f, 0.2f, 0.5f};
  colors.fadeDuration = 0.2f;
  button->SetColors(colors);
  w->GetTime().SetTimeScale(0);  // paused game: feedback still runs

  Move(At({0, 0}));
  Down(At({0, 0}));
  EXPECT_EQ(button->CurrentState(), engine::SelectionState::Pressed);
  // Half of the 0.2 second fade, so red must lie strictly between its pressed and highlighted
  // values. The test sets bounds instead of an exact figure.
  w.StepSeconds(0.1);
  float halfway = img->Tint().r;
  EXPECT_GT(halfway, 0.5f);
  EXPECT_LT(halfway, colors.highlighted.r);
  // Now 0.3 seconds in all, past the end of the fade, so the tint has settled.
  w.StepSeconds(0.2);
  EXPECT_NEAR(img->Tint().g, colors.pressed.g, 1e-5);
  EXPECT_EQ(img->GetColor(), Color(1, 0, 0, 1)) << "the authored colour is left alone";
  Up(At({0, 0}));

  button->SetInteractable(false);
  // Longer than the fade again, so the disabled tint is reached in full, alpha included.
  w.StepSeconds(0.5);
  EXPECT_EQ(button->CurrentState(), engine::SelectionState::Disabled);
  EXPECT_NEAR(img->Tint().r, colors.disabled.r, 1e-5);
  EXPECT_NEAR(img->Tint().a, colors.disabled.a, 1e-5);
}

}  // namespace
