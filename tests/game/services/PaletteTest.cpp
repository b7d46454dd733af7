/*
 * Applies palettes to shared materials and colour references, then checks which colours scene
 * objects end up with. A Scene builds a world from in-memory assets with one setter that lists
 * three white materials. SetColors changes the loaded assets in place, so a test reads the result
 * by loading the same path again. Updaters copy their reference's colour at their first frame,
 * which makes the order of applying a palette, instantiating and stepping matter. The last test
 * runs on the shipped content instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Tinted.h"
#include "game/services/GraphicsColorUpdater.h"
#include "game/services/PaletteSetter.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using game_testing::Asset;
using nlohmann::json;

namespace {

// The smallest Tinted component: it only remembers the last colour it was given. It starts black,
// which no palette here assigns, so a swatch that is still black was never painted.
class Swatch final : public engine::Tinted {
  ENGINE_COMPONENT(Swatch)
 public:
  Color GetColor() const override { return _color; }
  void SetColor(const Color& c) override { _color = c; }

 private:
  Color _color = Color::Black();
};

}  // namespace

// The templates built in Themed name this type by string, so it has to be registered for them to
// instantiate it.
ENGINE_REGISTER_COMPONENT(Swatch)

namespace {

// These compare exactly with the hex colours below: FF reads as 1 and a colour written without
// alpha is opaque.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// The position of a path in mats decides which scene material it colours. Each entry of refs pairs
// a ColorReference path with the Color to put into it.
json Palette(std::vector<std::string> mats, json refs) {
  return Asset("PaletteHolder", {{"_paletteMats", mats}, {"_colorReferencesToColors", refs}});
}

struct Scene {
  // Declared before the world, so it is built first and outlives it, covering the world's setup
  // and teardown.
  testing_support::LogCapture quiet;
  testing_support::TestWorld w{std::filesystem::temp_directory_path() / "bottlelift-no-content"};
  game::PaletteSetter* setter = nullptr;

  Scene() {
    auto& s = *w.assets;
    for (const char* m : {"Scene/A", "Scene/B", "Scene/C"})
      s.AddSource(m, game_testing::Material("#FFFFFF"));
    s.AddSource("P/Red", game_testing::Material("#FF0000"));
    s.AddSource("P/Green", game_testing::Material("#00FF00"));
    s.AddSource("P/Blue", game_testing::Material("#0000FF"));
    s.AddSource("Ref/Label", Asset("GraphicsColorReference",
                                   {{"_color", "#FFFFFF"}, {"_graphicsType", "TextLabel"}}));
    s.AddSource("Ref/Icon", Asset("GraphicsColorReference",
                                  {{"_color", "#FFFFFF"}, {"_graphicsType", "Sprite"}}));
    s.AddSource(
        "Setter",
        Asset("Template",
              {{"root",
                {{"name", "Palette Setter"},
                 {"components",
                  json::array(
                      {{{"type", "PaletteSetter"},
                        {"fields", {{"_setMats", {"Scene/A", "Scene/B", "Scene/C"}}}}}})}}}}));
    auto templ = s.Load<engine::Template>("Setter");
    w->Instantiate(*templ);
    // Read after Instantiate because the component made from the template is the instance. The
    // first test asserts that it is not null; the other tests with a Scene use it directly.
    setter = game::PaletteSetter::Instance();
  }

  // The temporary pointer is gone on return, so the reference relies on the store keeping the
  // asset loaded. The same sharing makes colours set by the setter visible here.
  engine::Material& Mat(const char* path) { return *w.assets->Load<engine::Material>(path); }
  game::GraphicsColorReference& Ref(const char* path) {
    return *w.assets->Load<game::GraphicsColorReference>(path);
  }
  // A faulty document can still give a usable holder, with the fault listed in Errors(); the empty
  // palette case below depends on that.
  const game::PaletteHolder& Load(const std::string& path, json doc) {
    w.assets->AddSource(path, std::move(doc));
    return *w.assets->Load<game::PaletteHolder>(path);
  }
  // A themed object whose sprite and label are both there, so the wrong choice shows.
  std::pair<Swatch*, Swatch*> Themed(const char* reference) {
    // The counter gives every call its own asset path, so a second object in the same scene does
    // not redefine the template of the first.
    const std::string name = std::string("Themed ") + std::to_string(++_count);
    w.assets->AddSource(
        name,
        Asset(
            "Template",
            {{"root",
              {{"name", name},
               {"children",
                json::array({{{"name", "Sprite"},
                              {"id", "sprite"},
                              {"components", json::array({{{"type", "Swatch"}}})}},
                             {{"name", "Label"},
                              {"id", "label"},
                              {"components", json::array({{{"type", "Swatch"}}})}},
                             {{"name", "Updater"},
                              {"components", json::array({{{"type", "GraphicsColorUpdater"},
                                                           {"fields",
                                                            {{"_colorReference", reference},
                                                             {"_spriteRenderer", "sprite"},
                                                             {"_textLabel", "label"}}}}})}}})}}}}));
    engine::Object* root = w->Instantiate(*w.assets->Load<engine::Template>(name));
    // The indexes follow the order of the children array above: 0 is the sprite, 1 the label and 2
    // the updater. The updater finds its targets by id, but this lookup breaks if the children are
    // reordered.
    auto* sprite = root->GetTransform().GetChild(0)->GetObject().GetComponent<Swatch>();
    auto* label = root->GetTransform().GetChild(1)->GetObject().GetComponent<Swatch>();
    return {sprite, label};
  }

 private:
  int _count = 0;
};

}  // namespace

TEST(PaletteTest, CopiesMaterialsByIndexAndIgnoresSurplus) {
  Scene s;
  ASSERT_NE(s.setter, nullptr);
  ASSERT_EQ(s.setter->SetMats().size(), 3u);
  // Four entries meet three scene materials: indexes 0 to 2 go to A, B and C, and index 3 has no
  // counterpart.
  const auto& p = s.Load("Pal", Palette({"P/Red", "P/Green", "P/Blue", "P/Red"}, json::array()));
  s.setter->SetColors(p);
  EXPECT_EQ(s.Mat("Scene/A").GetColor(), kRed);
  EXPECT_EQ(s.Mat("Scene/B").GetColor(), kGreen);
  EXPECT_EQ(s.Mat("Scene/C").GetColor(), kBlue);
  EXPECT_EQ(s.Mat("P/Red").GetColor(), kRed) << "the palette's own materials stay as authored";
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(s.w.assets->Errors().empty()) << s.w.assets->Errors().front().ToString();
}

TEST(PaletteTest, AShortPaletteLeavesTheRemainingSceneMaterialsAlone) {
  Scene s;
  const auto& p = s.Load("Pal", Palette({"P/Green"}, json::array()));
  s.setter->SetColors(p);
  EXPECT_EQ(s.Mat("Scene/A").GetColor(), kGreen);
  EXPECT_EQ(s.Mat("Scene/B").GetColor(), Color::White());
  EXPECT_EQ(s.Mat("Scene/C").GetColor(), Color::White());
  // An empty palette is an authoring fault the loader names; applying it changes nothing.
  s.w.assets->ClearErrors();
  const auto& empty = s.Load("Empty", Palette({}, json::array()));
  // Errors were cleared just before this load, so the count covers this one document. The pointer
  // locates the fault inside it.
  ASSERT_EQ(s.w.assets->Errors().size(), 1u);
  EXPECT_EQ(s.w.assets->Errors()[0].pointer, "/fields/_paletteMats");
  s.setter->SetColors(empty);
  // Green is left from the first palette, so an empty one neither resets nor whitens anything.
  EXPECT_EQ(s.Mat("Scene/A").GetColor(), kGreen);
}

TEST(PaletteTest, LaterEntryForOneReferenceWins) {
  Scene s;
  // The label appears first as red and last as green, with the icon between them. Entries apply in
  // order, so green overwrites red and the icon keeps blue.
  const auto& p = s.Load(
      "Pal",
      Palette({"P/Red"}, json::array({{{"ColorReference", "Ref/Label"}, {"Color", "#FF0000"}},
                                      {{"ColorReference", "Ref/Icon"}, {"Color", "#0000FF"}},
                                      {{"ColorReference", "Ref/Label"}, {"Color", "#00FF00"}}})));
  s.setter->SetColors(p);
  EXPECT_EQ(s.Ref("Ref/Label").Color(), kGreen);
  EXPECT_EQ(s.Ref("Ref/Icon").Color(), kBlue);
}

TEST(PaletteTest, UpdatersTakeTheThemeInForceAtTheirFirstFrame) {
  Scene s;
  const auto& first = s.Load(
      "First",
      Palette({"P/Red"}, json::array({{{"ColorReference", "Ref/Label"}, {"Color", "#FF0000"}},
                                      {{"ColorReference", "Ref/Icon"}, {"Color", "#808080"}}})));
  // Both references change colour between the themes, so a swatch's colour tells which theme it
  // took.
  const auto& second = s.Load(
      "Second",
      Palette({"P/Blue"}, json::array({{{"ColorReference", "Ref/Label"}, {"Color", "#0000FF"}},
                                       {{"ColorReference", "Ref/Icon"}, {"Color", "#00FF00"}}})));

  s.setter->SetColors(first);
  auto [earlySprite, earlyLabel] = s.Themed("Ref/Label");
  // This is the early updater's first frame: it copies red from the label reference before the
  // second theme replaces it.
  s.w.Step();
  s.setter->SetColors(second);
  auto [lateSprite, lateLabel] = s.Themed("Ref/Label");
  auto [iconSprite, iconLabel] = s.Themed("Ref/Icon");
  // The late updaters paint on the first of these frames. The early one lives through both as
  // well, and would turn blue if it read its reference again.
  s.w.StepFrames(2);

  EXPECT_EQ(earlyLabel->GetColor(), kRed) << "keeps the first theme";
  EXPECT_EQ(lateLabel->GetColor(), kBlue);
  EXPECT_EQ(earlySprite->GetColor(), Color::Black()) << "a label reference leaves the sprite";
  EXPECT_EQ(iconSprite->GetColor(), kGreen);
  EXPECT_EQ(iconLabel->GetColor(), Color::Black());
}

// The shipped themes fit the scene's themed materials one to one.
TEST(PaletteTest, ShippedPalettesCoverTheSceneMaterials) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  auto palettes = store.List("Palettes");
  std::vector<std::shared_ptr<game::PaletteHolder>> holders;
  for (const auto& path : palettes) {
    // The folder listing is filtered by type, so other assets beside the palettes are not loaded
    // as holders.
    if (store.ReadJson(path)->at("type") == "PaletteHolder") {
      holders.push_back(store.Load<game::PaletteHolder>(path));
    }
  }
  // Without a minimum, an empty listing would let the loop below pass without checking anything.
  EXPECT_GE(holders.size(), 3u);
  // The expected size comes from the folder itself, so adding a scene material there means
  // extending every shipped palette.
  const size_t sceneMaterials = store.List("Materials/Scene").size();
  for (const auto& h : holders) {
    ASSERT_TRUE(h);
    EXPECT_EQ(h->PaletteMats().size(), sceneMaterials) << h->AssetPath();
  }
  EXPECT_TRUE(store.Errors().empty()) << store.Errors().front().ToString();
}
