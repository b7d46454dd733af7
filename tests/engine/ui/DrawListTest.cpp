/*
 * Builds small canvas trees and checks the flat list of draw items that CanvasSystem makes from
 * them: order, colours and mask state. Each test sets up its objects through the fixture, calls
 * BuildDrawList once into the shared items vector, then reads the result as a string through
 * Describe or item by item through Find.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UIFixture.h"

using engine::Color;
using engine::Image;
using engine::Object;
using engine::StencilComparison;
using engine::UIDrawItem;
using engine::UIDrawKind;

namespace {

// Adds ways to read a draw list to the UI fixture, so tests can refer to objects by name instead
// of by position in the list.
class DrawListTest : public ui_fixture::UITest {
 protected:
  // A mask appears twice, once opening and once closing, so a mask Hole around A reads "[Hole A
  // Hole]".
  std::string Describe(const std::vector<UIDrawItem>& items) {
    std::string s;
    for (auto& i : items) {
      if (!s.empty()) s += " ";
      if (i.kind == UIDrawKind::MaskBegin) s += "[";
      s += i.graphic->GetObject().Name();
      if (i.kind == UIDrawKind::MaskEnd) s += "]";
    }
    return s;
  }
  // Closing entries are skipped, so a mask's name gives its opening one. If nothing matches, the
  // failure is recorded and a static empty item returned, which keeps the reference valid while
  // the test runs on.
  const UIDrawItem& Find(const std::vector<UIDrawItem>& items, const std::string& name) {
    for (auto& i : items) {
      if (i.graphic->GetObject().Name() == name && i.kind != UIDrawKind::MaskEnd) return i;
    }
    static UIDrawItem none;
    ADD_FAILURE() << "no " << name;
    return none;
  }
  // Find returns references into this vector, so building the list again would leave them
  // dangling.
  std::vector<UIDrawItem> items;
};

TEST_F(DrawListTest, HierarchyAndSortOrderGiveTheDrawingOrder) {
  Object* overlay = w->CreateObject("Overlay");
  overlay->AddComponent<engine::RectTransform>();
  overlay->AddComponent<engine::Canvas>()->SetSortOrder(2);
  Box("Top", {0, 0}, {10, 10}, overlay);

  Image* back = Box("Back", {0, 0}, {100, 100});
  Box("Child", {0, 0}, {10, 10}, &back->GetObject());
  Box("Front", {0, 0}, {10, 10});
  // Neither an inactive object nor a disabled image may appear in the list.
  Box("Off", {0, 0}, {10, 10})->GetObject().SetActive(false);
  Box("Disabled", {0, 0}, {10, 10})->SetEnabled(false);
  // A nested canvas that sorts on its own goes below the root canvas's content.
  Image* low = Box("Nested", {0, 0}, {10, 10}, &back->GetObject());
  auto* nested = low->GetObject().AddComponent<engine::Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortOrder(-1);

  w->System<engine::CanvasSystem>().BuildDrawList(items);
  EXPECT_EQ(Describe(items), "Nested Back Child Front Top");
  EXPECT_EQ(Find(items, "Top").sortOrder, 2);
  EXPECT_EQ(Find(items, "Nested").sortOrder, -1);
}

TEST_F(DrawListTest, GroupsFadeTheirSubtreeAndTintsMultiply) {
  Image* panel = Box("Panel", {0, 0}, {100, 100});
  panel->SetColor({1, 1, 1, 0.8f});
  panel->GetObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  Image* inner = Box("Inner", {0, 0}, {10, 10}, &panel->GetObject());
  inner->GetObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  inner->SetTint({0.5f, 1, 1, 1});
  Image* free = Box("Free", {0, 0}, {10, 10}, &inner->GetObject());
  auto* own = free->GetObject().AddComponent<engine::CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  own->SetAlpha(0.9f);

  w->System<engine::CanvasSystem>().BuildDrawList(items);
  // The image's own 0.8 times its group's 0.5.
  EXPECT_FLOAT_EQ(Find(items, "Panel").color.a, 0.4f);
  // Both groups apply, 0.5 * 0.5, but the panel's own 0.8 does not: groups fade what is below
  // them, colours do not.
  EXPECT_FLOAT_EQ(Find(items, "Inner").color.a, 0.25f);
  EXPECT_FLOAT_EQ(Find(items, "Inner").color.r, 0.5f);
  // If the groups above counted too, this would be 0.9 * 0.25 = 0.225.
  EXPECT_FLOAT_EQ(Find(items, "Free").color.a, 0.9f) << "ignores the groups above it";
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(inner->GetObject()), 0.25f);
}

TEST_F(DrawListTest, MasksWrapTheirSubtreeAndCutOutsInvertTheTest) {
  Image* dim = Box("Dimmer", {0, 0}, {1080, 1920});
  Image* hole = Box("Hole", {0, 0}, {200, 200}, &dim->GetObject());
  hole->GetObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
  // The dimming layer under the hole's mask: everywhere but the hole.
  Rect("Cutout", &hole->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920})
      ->GetObject()
      .AddComponent<engine::CutoutImage>();
  Box("Inside", {0, 0}, {10, 10}, &hole->GetObject());

  w->System<engine::CanvasSystem>().BuildDrawList(items);
  // The closing Hole comes after all its children, so they are drawn while the mask is in force.
  EXPECT_EQ(Describe(items), "Dimmer [Hole Cutout Inside Hole]");
  const UIDrawItem& begin = Find(items, "Hole");
  EXPECT_EQ(begin.kind, UIDrawKind::MaskBegin);
  EXPECT_FALSE(begin.colorWrite) << "the mask's own shape is not shown";
  // The mask itself is drawn at the depth outside it, its contents one deeper, and the closing
  // entry returns to 0.
  EXPECT_EQ(begin.stencilDepth, 0);
  EXPECT_EQ(Find(items, "Cutout").stencil, StencilComparison::NotEqual);
  EXPECT_EQ(Find(items, "Cutout").stencilDepth, 1);
  EXPECT_EQ(Find(items, "Inside").stencil, StencilComparison::Equal);
  EXPECT_EQ(items.back().kind, UIDrawKind::MaskEnd);
  EXPECT_EQ(items.back().stencilDepth, 0);
}

}  // namespace
