#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/render/TextTextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRenderPass.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/RecordingRenderBackend.h"

using namespace engine;

namespace {

class UIRenderPassTest : public ui_fixture::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    w->System<RenderSystem>().SetBackend(&backend);
    w->System<TextTextureCache>().SetRasterizer(&text);
    // A camera-less frame still draws the interface.
  }
  void TearDown() override { w->System<RenderSystem>().SetBackend(nullptr); }

  TextLabel* Label(const std::string& name, glm::vec2 position, glm::vec2 size, std::string_view t,
                   Alignment a) {
    auto* rt = Rect(name, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* l = rt->GetObject().AddComponent<TextLabel>();
    l->SetText(t);
    l->SetFontSize(20);
    l->SetAlignment(a);
    return l;
  }
  static glm::vec2 Min(const testing_support::RecordingRenderBackend::ScreenDraw& d) {
    glm::vec2 m(1e9f);
    for (auto& v : d.vertices) m = glm::min(m, v.position);
    return m;
  }

  testing_support::RecordingRenderBackend backend;
  testing_support::BlockTextRasterizer text;
};

// A mask writes its shape one level deeper, its content tests inside it, a cut-out tests
// outside it, and the mask's end puts the level back for what follows.
TEST_F(UIRenderPassTest, MasksWriteTheStencilAndCutOutsDrawOutsideIt) {
  Image* hole = Box("Hole", {0, 0}, {200, 200});
  hole->GetObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
  Box("Inside", {0, 0}, {100, 100}, &hole->GetObject());
  auto* cover = Rect("Cover", &hole->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                     {1080, 1920});
  cover->GetObject().AddComponent<CutoutImage>();
  Box("After", {0, 300}, {100, 100});
  w.Step();
  struct Expected {
    StencilMode mode;
    int ref;
    bool colorWrite;
  };
  const Expected expected[] = {{StencilMode::WriteMask, 1, false},
                               {StencilMode::InsideMask, 1, true},
                               {StencilMode::OutsideMask, 1, true},
                               {StencilMode::WriteMask, 0, false},
                               {StencilMode::None, 1, true}};
  ASSERT_EQ(backend.screen.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(backend.screen[i].state.stencil, expected[i].mode);
    if (expected[i].mode != StencilMode::None) {
      EXPECT_EQ(backend.screen[i].state.stencilRef, expected[i].ref);
    }
    EXPECT_EQ(backend.screen[i].state.colorWrite, expected[i].colorWrite);
  }
}

// Group opacity multiplies into the vertex colour; a fully faded group draws nothing, and
// graphics sharing a texture and stencil use go out in one call.
TEST_F(UIRenderPassTest, GroupOpacityReachesTheVerticesAndBatchesMerge) {
  auto* group = Rect("Group", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* cg = group->GetObject().AddComponent<CanvasGroup>();
  Image* a = Box("A", {-200, 0}, {100, 100}, &group->GetObject());
  Image* b = Box("B", {200, 0}, {100, 100}, &group->GetObject());
  a->SetColor({1, 0, 0, 0.8f});
  b->SetColor({0, 1, 0, 1});
  struct Case {
    float alpha;
    size_t calls;
    float alphaA, alphaB;
  };
  const Case cases[] = {{1, 1, 0.8f, 1}, {0.5f, 1, 0.4f, 0.5f}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    cg->SetAlpha(c.alpha);
    w.Step();
    ASSERT_EQ(backend.screen.size(), c.calls);
    if (!c.calls) continue;
    const auto& v = backend.screen[0].vertices;
    ASSERT_EQ(v.size(), 8u);  // two quads in one batch
    EXPECT_FLOAT_EQ(v[0].color.a, c.alphaA);
    EXPECT_FLOAT_EQ(v[0].color.r, 1);
    EXPECT_FLOAT_EQ(v[4].color.a, c.alphaB);
  }
}

// Text is rasterised once per distinct text and size; steady frames reuse it.
TEST_F(UIRenderPassTest, TextIsRasterisedOncePerTextAndSize) {
  TextLabel* l = Label("L", {0, 0}, {400, 100}, "Level 1", Alignment::MiddleCenter);
  auto& cache = w->System<TextTextureCache>();
  struct Step {
    const char* text;
    float size;
    int rasterized;
  };
  const Step steps[] = {
      {"Level 1", 20, 1}, {"Level 1", 20, 1},
      {"Level 2", 20, 2}, {"Level 1", 20, 2},  // still cached
      {"Level 1", 30, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.text) + " " + std::to_string(s.size));
    l->SetText(s.text);
    l->SetFontSize(s.size);
    w.StepFrames(3);
    EXPECT_EQ(cache.Rasterized(), s.rasterized);
    ASSERT_EQ(backend.screen.size(), 1u);
  }
  // Blocks nobody draws any more are let go, with their textures.
  l->GetObject().SetActive(false);
  w.StepFrames(TextTextureCache::KeepFrames + 2);
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(backend.destroyed, backend.created);
}

// The text block sits in its rectangle as the alignment says.
TEST_F(UIRenderPassTest, TextSitsInItsRectangleByAlignment) {
  // A 200 × 100 rectangle centred on the screen (scale 1): corner at (440, 910).
  struct Case {
    Alignment a;
    glm::vec2 min;  // of the 40 × 20 block of "abcd"
  };
  const Case cases[] = {{Alignment::UpperLeft, {440, 990}},
                        {Alignment::MiddleCenter, {520, 950}},
                        {Alignment::LowerRight, {600, 910}},
                        {Alignment::MiddleRight, {600, 950}}};
  TextLabel* l = Label("L", {0, 0}, {200, 100}, "abcd", Alignment::UpperLeft);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.a));
    l->SetAlignment(c.a);
    w.Step();
    ASSERT_EQ(backend.screen.size(), 1u);
    EXPECT_EQ(Min(backend.screen[0]), c.min);
    EXPECT_NE(backend.screen[0].texture, 0u);
  }
}

TEST(TextTextureCacheTest, BreaksLinesAtTheWidthAndAtNewlines) {
  testing_support::BlockTextRasterizer r;
  struct Case {
    const char* text;
    int wrap;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 70, {"one two", "three"}}, {"one two three", 69, {"one", "two", "three"}},
      {"one two three", 0, {"one two three"}},     {"a\nb c", 0, {"a", "b c"}},
      {"longword x", 30, {"longword", "x"}},       {"", 50, {""}},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.wrap));
    TextTextureCache::BreakLines(r, c.text, 20, c.wrap, lines);
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
