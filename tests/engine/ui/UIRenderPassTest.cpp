#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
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
  // The screen box of the vertices [first, last) of a draw.
  static UIRect Bounds(const testing_support::RecordingRenderBackend::ScreenDraw& d,
                       size_t first = 0, size_t last = SIZE_MAX) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = first; i < std::min(last, d.vertices.size()); ++i) {
      lo = glm::min(lo, d.vertices[i].position);
      hi = glm::max(hi, d.vertices[i].position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  testing_support::RecordingRenderBackend backend;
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

// Glyphs are rasterised once: a second label with the same letters adds nothing to the
// atlas, nor do steady frames; a new size does.
TEST_F(UIRenderPassTest, GlyphsAreRasterisedOncePerLetterAndSize) {
  Label("A", {0, 300}, {400, 100}, "Level 12", Alignment::MiddleCenter);
  GlyphAtlas& atlas = w->System<TextSystem>().Atlas();
  w.Step();
  const size_t first = atlas.GlyphCount();
  EXPECT_EQ(first, 6u);  // L e v l 1 2; the space has no ink
  TextLabel* b = Label("B", {0, -300}, {400, 100}, "12 level", Alignment::MiddleCenter);
  w.StepFrames(3);
  EXPECT_EQ(atlas.GlyphCount(), first) << "the same letters in another order";
  ASSERT_EQ(backend.screen.size(), 1u) << "both labels from one page";
  EXPECT_EQ(atlas.PageCount(), 1);
  b->SetFontSize(30);
  w.Step();
  EXPECT_EQ(atlas.GlyphCount(), first + 5);  // 1 2 l e v at the new size
}

// The text's ink sits in its rectangle as the alignment says: against the named edge, or
// centred between the other two.
TEST_F(UIRenderPassTest, TextSitsInItsRectangleByAlignment) {
  // A 200 × 100 rectangle centred on the screen (scale 1): x 440..640, y 910..1010.
  const UIRect box{440, 910, 200, 100};
  TextLabel* l = Label("L", {0, 0}, {200, 100}, "HIH", Alignment::UpperLeft);
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE(a);
    l->SetAlignment(static_cast<Alignment>(a));
    w.Step();
    ASSERT_EQ(backend.screen.size(), 1u);
    const UIRect ink = Bounds(backend.screen[0]);
    const glm::vec2 f = AlignmentFactors(static_cast<Alignment>(a));
    // Across: capitals sit within a side bearing (a few pixels at 20 px) of the edge.
    const float across[] = {ink.x - box.x, ink.Center().x - box.Center().x,
                            box.x + box.width - (ink.x + ink.width)};
    EXPECT_GE(across[int(f.x * 2)], f.x == 0.5f ? -1.5f : 0.0f);
    EXPECT_LE(across[int(f.x * 2)], f.x == 0.5f ? 1.5f : 4.0f);
    // Up and down: the line's ascent above the capitals and its descent below them.
    const float down[] = {box.y + box.height - (ink.y + ink.height),
                          ink.Center().y - box.Center().y, ink.y - box.y};
    EXPECT_GE(down[int(f.y * 2)], f.y == 0.5f ? -4.0f : 0.0f);
    EXPECT_LE(down[int(f.y * 2)], f.y == 0.5f ? 4.0f : 10.0f);
    EXPECT_NE(backend.screen[0].state.atlas, 0u);
  }
}

// A panel's quads and its outlined, shadowed text go out in one draw: glyphs sample the
// atlas page, plain colour its white corner, and a sprite its own texture beside it. The
// shadow comes first and moved by its offset, then the outline, then the letters, each
// faded with the group. A second sprite texture starts another draw.
TEST_F(UIRenderPassTest, PanelSpritesQuadsAndTextShareOneDraw) {
  auto* group = Rect("Group", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  group->GetObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Box("Panel", {0, 0}, {240, 120}, &group->GetObject())->SetColor({1, 0.9f, 0.8f, 1});
  TextLabel* title = Label("Title", {0, 0}, {600, 300}, "Go", Alignment::MiddleCenter);
  title->GetObject().GetTransform().SetParent(&group->GetTransform(), false);
  title->SetColor({1, 1, 1, 1});
  title->SetOutlineWidth(3);
  title->SetOutlineColor({0.1f, 0, 0, 1});
  title->SetShadow(true);
  auto icon = AssetRef<Sprite>(std::make_shared<Sprite>());
  Box("Badge", {200, 0}, {50, 50}, &group->GetObject())->SetSprite(icon);
  w.StepFrames(2);  // the second frame finds the atlas already made
  ASSERT_EQ(backend.screen.size(), 1u);
  const auto& d = backend.screen[0];
  ASSERT_EQ(d.vertices.size(), 4u * (1 + 2 * 3 + 1));  // panel, G and o thrice, badge
  EXPECT_EQ(d.texture, 1000u);
  EXPECT_NE(d.state.atlas, 0u);
  const glm::vec2 white = w->System<TextSystem>().Atlas().WhiteUV();
  for (size_t i = 0; i < d.vertices.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.vertices[i].atlas, i < 28 ? 1 : 0);
    if (i < 4) {
      EXPECT_EQ(d.vertices[i].uv, white);
    }
  }
  struct Layer {
    size_t first;
    Color color;
  };
  const Layer layers[] = {
      {4, {0, 0, 0, 0.35f * 0.5f}}, {12, {0.1f, 0, 0, 0.5f}}, {20, {1, 1, 1, 0.5f}}};
  for (const Layer& l : layers) {
    SCOPED_TRACE(l.first);
    for (size_t i = l.first; i < l.first + 8; ++i) {
      EXPECT_FLOAT_EQ(d.vertices[i].color.r, l.color.r);
      EXPECT_FLOAT_EQ(d.vertices[i].color.a, l.color.a);
    }
  }
  // The outline is 3 px wider all round than the letters; the shadow sits 4 px lower.
  const UIRect shadow = Bounds(d, 4, 12), outline = Bounds(d, 12, 20), fill = Bounds(d, 20, 28);
  EXPECT_NEAR(outline.x, fill.x - 4, 1.01f);
  EXPECT_NEAR(outline.width, fill.width + 8, 2.01f);
  EXPECT_GT(shadow.width, outline.width);
  EXPECT_LT(shadow.Center().y, outline.Center().y - 3);

  Box("Icon", {-200, 0}, {50, 50}, &group->GetObject())
      ->SetSprite(AssetRef<Sprite>(std::make_shared<Sprite>()));
  w.Step();
  EXPECT_EQ(backend.screen.size(), 2u);
}

}  // namespace

// A draw of plain colour alone says so, so the back end can skip sampling for its pixels
// (a full-screen dim pays per pixel); one with text or a sprite in it does not. A graphic
// nobody can see is not drawn at all, but a clear mask still shapes the stencil.
TEST_F(UIRenderPassTest, PlainColourDrawsSaySoAndClearGraphicsAreSkipped) {
  Image* dim = Box("Dim", {0, 0}, {1080, 1920});
  dim->SetColor({0, 0, 0, 0.6f});
  Image* clear = Box("Tap Area", {0, 0}, {1080, 1920});
  clear->SetColor({1, 1, 1, 0});
  w.StepFrames(2);
  ASSERT_EQ(backend.screen.size(), 1u);
  EXPECT_EQ(backend.screen[0].vertices.size(), 4u) << "the clear area is not drawn";
  EXPECT_TRUE(backend.screen[0].state.plain);

  // A screen-wide dim keeps its draw plain: text beside it draws apart, while a small
  // plain chip after the text shares the text's draw.
  Label("Text", {0, 0}, {400, 100}, "Go", Alignment::MiddleCenter);
  Box("Chip", {0, 300}, {100, 100})->SetColor({1, 0, 0, 1});
  w.StepFrames(2);
  ASSERT_EQ(backend.screen.size(), 2u);
  EXPECT_TRUE(backend.screen[0].state.plain);
  EXPECT_EQ(backend.screen[0].vertices.size(), 4u);
  EXPECT_FALSE(backend.screen[1].state.plain) << "the text samples its atlas";
  EXPECT_EQ(backend.screen[1].vertices.size(), 4u * 2 + 4) << "G, o and the chip";

  Image* hole = Box("Hole", {0, 500}, {200, 200});
  hole->SetColor({1, 1, 1, 0});
  hole->GetObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
  Box("Inside", {0, 500}, {100, 100}, &hole->GetObject())
      ->SetSprite(AssetRef<Sprite>(std::make_shared<Sprite>()));
  w.StepFrames(2);
  ASSERT_EQ(backend.screen.size(), 5u);  // dim, text and chip, the mask, its content, its end
  EXPECT_EQ(backend.screen[2].state.stencil, StencilMode::WriteMask);
  EXPECT_EQ(backend.screen[3].state.stencil, StencilMode::InsideMask);
  EXPECT_FALSE(backend.screen[3].state.plain) << "a sprite's draw samples it";
}

// A broad sliced panel whose centre is one colour draws its eight edge pieces sampled and
// its centre as plain colour, the texel's colour times the tint, in a draw of its own; a
// centre that is not one colour stays in the sampled draw, and a clear one is not drawn.
TEST_F(UIRenderPassTest, SlicedPanelsDrawAUniformCentreAsPlainColour) {
  struct Case {
    const char* name;
    std::optional<Color> centre;
    size_t draws, sampledQuads;
  };
  const Case cases[] = {{"uniform", Color{0.5f, 0.25f, 1, 0.5f}, 2, 8},
                        {"mixed", std::nullopt, 1, 9},
                        {"clear", Color{1, 1, 1, 0}, 1, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sprite = std::make_shared<Sprite>();
    sprite->_size = {128, 128};
    sprite->_border = {40, 40, 40, 40};
    backend.centres.clear();
    if (c.centre) backend.centres[sprite.get()] = *c.centre;
    Image* panel = Box(std::string("Panel ") + c.name, {0, 0}, {900, 600});
    panel->SetSprite(AssetRef<Sprite>(sprite));
    panel->SetType(ImageType::Sliced);
    panel->SetColor({1, 0.8f, 0.6f, 1});
    w.StepFrames(2);
    ASSERT_EQ(backend.screen.size(), c.draws);
    const auto& sampled = backend.screen[0];
    EXPECT_FALSE(sampled.state.plain);
    EXPECT_EQ(sampled.texture, backend.SpriteTexture(sprite.get()));
    EXPECT_EQ(sampled.vertices.size(), 4 * c.sampledQuads);
    if (c.draws == 2) {
      const auto& centre = backend.screen[1];
      EXPECT_TRUE(centre.state.plain);
      ASSERT_EQ(centre.vertices.size(), 4u);
      EXPECT_FLOAT_EQ(centre.vertices[0].color.r, 0.5f);
      EXPECT_FLOAT_EQ(centre.vertices[0].color.g, 0.2f);
      EXPECT_FLOAT_EQ(centre.vertices[0].color.b, 0.6f);
      EXPECT_FLOAT_EQ(centre.vertices[0].color.a, 0.5f);
      // It fills the hole the edge pieces leave: the panel less its 40-unit borders.
      const UIRect box = Bounds(centre);
      EXPECT_NEAR(box.width, 900 - 80, 0.01f);
      EXPECT_NEAR(box.height, 600 - 80, 0.01f);
    }
    panel->GetObject().SetActive(false);
  }
}

// An opaque plain image over the whole screen hides the scene and every graphic before
// it, so neither is drawn; one that lets anything show through (see-through, short of an
// edge, turned, or a sprite with its own coverage) hides nothing.
TEST_F(UIRenderPassTest, AnOpaqueImageOverTheWholeScreenHidesWhatCameBefore) {
  w->CreateObject("Camera")->AddComponent<Camera>();
  auto mesh = std::make_shared<Mesh>();
  mesh->_shape = MeshShape::Box;
  mesh->Rebuild();
  auto* cube = w->CreateObject("Cube");
  cube->GetTransform().SetPosition({0, 0, 5});
  auto* renderer = cube->AddComponent<MeshRenderer>();
  renderer->SetSharedMesh(AssetRef<Mesh>(mesh));
  renderer->SetSharedMaterials({AssetRef<Material>(std::make_shared<Material>())});
  Box("Under", {0, 0}, {100, 100})->SetColor({1, 0, 0, 1});
  struct Case {
    const char* name;
    glm::vec2 size;
    float alpha, turn;
    bool sprite, hides;
  };
  const Case cases[] = {{"opaque", {1080, 1920}, 1, 0, false, true},
                        {"larger", {1200, 2000}, 1, 0, false, true},
                        {"see-through", {1080, 1920}, 0.9f, 0, false, false},
                        {"short of an edge", {1080, 1900}, 1, 0, false, false},
                        {"turned", {3000, 3000}, 1, 30, false, false},
                        {"sprite", {1080, 1920}, 1, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* cover = Box(c.name, {0, 0}, c.size);
    cover->SetColor({0.2f, 0.6f, 0.8f, c.alpha});
    cover->GetTransform().SetLocalEulerAngles({0, 0, c.turn});
    if (c.sprite) cover->SetSprite(AssetRef<Sprite>(std::make_shared<Sprite>()));
    w.StepFrames(2);
    EXPECT_EQ(backend.items.empty(), c.hides) << "the scene";
    size_t vertices = 0;
    for (const auto& d : backend.screen) vertices += d.vertices.size();
    EXPECT_EQ(vertices, c.hides ? 4u : 8u) << "the cover alone, or the image under it too";
    cover->GetObject().SetActive(false);
  }
}
