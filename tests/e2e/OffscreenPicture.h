#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Screen.h"
#include "engine/l10n/LanguageTerms.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

namespace e2e_testing {

using namespace engine;

// A headless world drawn through OpenGL on SDL's offscreen driver with the installed
// fonts, a portrait frame read back after each Take.
inline constexpr int kW = 540, kH = 960;

// The shipped language whose texts for `terms` run widest on one line at the interface's
// font, measured against English: the one a screen showing them must find most room for.
inline std::string LongestLanguageOf(World& w, std::initializer_list<std::string_view> terms) {
  std::string longest = "en";
  float most = 0;
  for (const std::string& code : w.L10n().Languages()) {
    auto language = w.Assets().Load<LanguageTerms>("Localization/" + code);
    if (!language) continue;
    float share = 0;
    for (std::string_view term : terms) {
      auto it = language->_terms.find(std::string(term));
      std::string text(term);
      if (it != language->_terms.end()) {
        text = it->is_string() ? it->get<std::string>() : it->begin()->get<std::string>();
      }
      TextStyle style{"Fonts/Mplus1-Black", 48};
      const float english =
          static_cast<float>(w.System<TextSystem>().Layout(style, term, 0, 0).size.x);
      const float width =
          static_cast<float>(w.System<TextSystem>().Layout(style, text, 0, 0).size.x);
      share += english > 0 ? width / english : 1;
    }
    if (share > most) most = share, longest = code;
  }
  return longest;
}

struct Picture {
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<GlBackend> backend;
  testing_support::TestWorld w;
  Bitmap img;

  // Portrait 540×960 unless given another window size.
  explicit Picture(int width = kW, int height = kH) {
    GlWindow::Options o;
    o.width = width;
    o.height = height;
    std::string error;
    window = GlWindow::Open(o, error);
    if (!window) {
      ADD_FAILURE() << error;
      return;
    }
    backend = std::make_unique<GlBackend>(w->Assets().Root());
    EXPECT_TRUE(backend->Ok()) << backend->Error();
    w->System<RenderSystem>().SetBackend(backend.get());
    // Only the frames read back are drawn: a long run steps at the CPU's pace.
    w->System<RenderSystem>().SetDrawOnRequest(true);
    w->System<engine::Screen>().SetSize(width, height);
  }
  ~Picture() {
    if (!window) return;
    w->System<TextSystem>().Release();
    w->System<RenderSystem>().SetBackend(nullptr);
  }
  void Take() {
    w->System<RenderSystem>().DrawNextFrame();
    w.Step();
    ASSERT_TRUE(backend->ReadPixels(img));
  }
  // Keeps the last frame read as $TMPDIR/FOLDER/NAME.png for a person to look at.
  void Save(const std::string& folder, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(img.SavePng(dir / (name + ".png"), error)) << error;
  }
  glm::u8vec4 At(glm::vec2 screen) const {
    int x = std::clamp(static_cast<int>(screen.x), 0, img.Width() - 1);
    int y = std::clamp(img.Height() - 1 - static_cast<int>(screen.y), 0, img.Height() - 1);
    return img.At(x, y);
  }
  // The screen rectangle of a UI element found by its path of names under the canvas.
  UIRect RectOf(std::initializer_list<const char*> path) {
    Transform* t = &w->Find("Canvas")->GetTransform();
    for (const char* name : path) {
      Transform* next = nullptr;
      for (Transform* c : t->Children())
        if (c->GetObject().Name() == name) next = c;
      if (!next) {
        ADD_FAILURE() << "no " << name;
        return {};
      }
      t = next;
    }
    auto corners = RectTransform::Of(t->GetObject())->WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }
  // Whether the label on `t`, laid out as the interface draws it, fits its screen
  // rectangle `r` (a rectangle without a label holds nothing that could outgrow it): as
  // wide, and when wrapped as tall. One line may be taller than a tight rectangle: it
  // is centred on it, and its line box has room above and below the ink.
  bool TextFits(Transform& t, const UIRect& r) {
    auto* label = t.GetObject().GetComponent<TextLabel>();
    if (!label) return true;
    const UIRect box = RectTransform::Of(t.GetObject())->Rect();
    const float width = box.width, height = box.height;
    const auto& block =
        LayOutLabel(w->System<TextSystem>(), *label, width, height, r.width / width, 0);
    return block.size.x <= r.width + 1 && (block.lines.size() < 2 || block.size.y <= r.height + 1);
  }
  // Every shown label under `root` holds its text inside its rectangle.
  void ExpectTextsFit(Object& root) {
    for (TextLabel* label : root.GetComponentsInChildren<TextLabel>()) {
      if (!label->GetObject().ActiveInHierarchy() || label->Text().empty()) continue;
      const auto c = RectTransform::Of(label->GetObject())->WorldCorners();
      EXPECT_TRUE(TextFits(label->GetObject().GetTransform(),
                           {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y}))
          << "\"" << label->Text() << "\" outgrows " << label->GetObject().Name();
    }
  }
  // Every shown label under `root` fits in each shipped language, each shown for a frame;
  // gives the screen's longest language: the one whose texts, at their full size on one
  // line, would most outgrow their rectangles. The language shown at the end is unchanged.
  std::string ExpectTextsFitInEveryLanguage(Object& root) {
    Localization& l10n = w->L10n();
    const std::string before = l10n.CurrentLanguage();
    std::string longest = before;
    float most = -1;
    for (const std::string& code : l10n.Languages()) {
      SCOPED_TRACE(code);
      EXPECT_TRUE(l10n.SetLanguage(code));
      w.Step();
      ExpectTextsFit(root);
      float need = 0;
      for (TextLabel* label : root.GetComponentsInChildren<TextLabel>()) {
        if (!label->GetObject().ActiveInHierarchy() || label->Text().empty()) continue;
        const UIRect box = RectTransform::Of(label->GetObject())->Rect();
        if (box.width <= 0) continue;
        // Its full size on one line, however it is drawn.
        const float floor = label->MinFontSize();
        const bool wraps = label->Wrapping();
        label->SetMinFontSize(0);
        label->SetWrapping(false);
        const auto& block = LayOutLabel(w->System<TextSystem>(), *label, box.width,
                                        std::numeric_limits<float>::infinity(), 1, 0);
        need += static_cast<float>(block.size.x) / box.width;
        label->SetMinFontSize(floor);
        label->SetWrapping(wraps);
      }
      if (need > most) most = need, longest = code;
    }
    l10n.SetLanguage(before);
    w.Step();
    return longest;
  }
  // Where the camera shows a world point, after the scene's world bend.
  glm::vec2 OnScreen(glm::vec3 p) {
    const auto& g = w->System<ShaderGlobals>();
    if (g.IsKeywordEnabled("BEND_ON")) {
      auto id = ShaderGlobals::PropertyToID;
      glm::vec3 d = p - glm::vec3(g.GetGlobalVector(id("_CurveOrigin")));
      glm::vec2 fwd = glm::normalize(glm::vec2(g.GetGlobalVector(id("_ReferenceDirection")).x,
                                               g.GetGlobalVector(id("_ReferenceDirection")).z));
      glm::vec2 right(fwd.y, -fwd.x), dxz(d.x, d.z);
      const float margin = g.GetGlobalFloat(id("_FlatMargin"));
      const glm::vec4 scale = g.GetGlobalVector(id("_Scale"));
      float along = std::max(std::abs(glm::dot(dxz, fwd)) - margin, 0.0f);
      float across = std::max(std::abs(glm::dot(dxz, right)) - margin, 0.0f);
      p.y -= g.GetGlobalFloat(id("_Curvature")) *
             (scale.z * along * along + scale.x * across * across);
    }
    return glm::vec2(Camera::Main(*w)->WorldToScreenPoint(p));
  }
  // Share of the pixels in a rectangle (inset by `inset`) that pass a test.
  template <class F>
  float Share(const UIRect& r, float inset, F&& test) const {
    int n = 0, hits = 0;
    for (float y = r.y + inset; y < r.y + r.height - inset; y += 2)
      for (float x = r.x + inset; x < r.x + r.width - inset; x += 2) {
        ++n;
        hits += test(At({x, y}));
      }
    return n ? static_cast<float>(hits) / n : 0;
  }
};

inline int Luma(glm::u8vec4 c) {
  return (c.r * 3 + c.g * 6 + c.b) / 10;
}

}  // namespace e2e_testing
