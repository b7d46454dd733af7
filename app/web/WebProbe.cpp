/*
 * Builds a JSON snapshot of the running game on request and hands it to the page's JavaScript as a
 * C string. InstallWebProbe stores the world that bl_probe later reads; until then the answer is
 * an empty object. The state is gathered anew on each call, and only the text of the last answer
 * is kept. The sound switch goes through the preferences manager and does not need the stored
 * world.
 */
#include "app/web/WebProbe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Player.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/services/PlayerPrefsManager.h"
#include "tools/AutoPlayer.h"
#include "tools/GreedyTapper.h"

namespace app {

namespace {

// Borrowed, not owned: the world must outlive the bl_probe calls that follow InstallWebProbe.
engine::World* g_world = nullptr;
std::string g_answer;

// Screen pixels count y up from the bottom and CSS counts it down from the top, so y is flipped
// before scaling. With a height of 1920 and a scale of 2, pixel (200, 1720) becomes (100, 100).
nlohmann::json CssPoint(engine::World& world, glm::vec2 pixels) {
  const auto& screen = world.System<engine::Screen>();
  const float scale = screen.PixelScale();
  return {{"x", pixels.x / scale}, {"y", (float(screen.Height()) - pixels.y) / scale}};
}

nlohmann::json Probe(engine::World& world) {
  nlohmann::json out;
  out["frame"] = world.GetTime().FrameCount();
  const game::UIManager* ui = game::UIManager::Instance();
  // Written as null first, so the key is present even when there is no UI manager.
  out["ui"] = nullptr;
  out["control"] = nullptr;
  if (ui) {
    const auto names = engine::EnumNames<game::UIState>::Get();
    out["ui"] = std::string(names[static_cast<size_t>(ui->CurrentState())]);
    if (auto p = tools::AutoPlayer::ScreenControlPoint(world)) out["control"] = CssPoint(world, *p);
  }
  out["tutorial"] = nullptr;
  if (auto p = tools::AutoPlayer::TutorialPoint(world)) out["tutorial"] = CssPoint(world, *p);
  if (const auto* prefs = game::PlayerPrefsManager::Instance()) {
    out["levelIndex"] = prefs->LevelIndex();
    out["completed"] = prefs->CompleteLevelsCount();
    out["sound"] = prefs->SoundEnabled();
  }
  // The shown language's code.
  out["language"] = world.L10n().CurrentLanguage();
  // Whether the settings offer a haptics switch.
  out["hapticsOffered"] = world.System<engine::HapticsSystem>().Backend().Offered();
  // The main menu's top row, left to right: each shown button's name and left edge.
  out["menuRow"] = nlohmann::json::array();
  engine::Object* canvas = world.Find("Canvas");
  for (const char* path :
       {"Settings Button", "Menu Buttons/Haptic Button", "Menu Buttons/Skin Button"}) {
    engine::Transform* t = canvas ? canvas->GetTransform().Find(path) : nullptr;
    auto* rect = t ? engine::RectTransform::Of(t->GetObject()) : nullptr;
    // A non-null rect implies a non-null t, so the rect test has to come first. Missing or hidden
    // buttons are left out of the row.
    if (!rect || !t->GetObject().ActiveInHierarchy()) continue;
    const auto corners = rect->WorldCorners();
    out["menuRow"].push_back({{"name", t->GetObject().Name()},
                              {"left", CssPoint(world, glm::vec2(corners[1]))["x"]},
                              {"right", CssPoint(world, glm::vec2(corners[2]))["x"]}});
  }
  game::GameManager* manager = game::GameManager::Instance();
  game::Level* level = manager ? manager->CurLevel() : nullptr;
  out["level"] = level ? level->GetObject().Name() : "";
  out["levelActive"] = level && level->LevelActive();
  const game::Player* player = game::Player::Instance();
  out["controlsActive"] = player && player->ControlsActive();
  out["next"] = nullptr;
  out["free"] = nlohmann::json::array();
  game::BaseTray* tray = level ? level->BaseTray() : nullptr;
  game::TapesLine* line = level ? level->TapesLine() : nullptr;
  out["cellFree"] = tray && tray->GetCellToPreoccupy();
  if (tray && line) {
    // A bottle with no screen point is skipped, so this array can be shorter than the list of free
    // bottles.
    for (game::Bottle* b : tools::GreedyTapper::FreeBottles(*line)) {
      if (auto p = tools::AutoPlayer::BottlePoint(world, *b))
        out["free"].push_back(CssPoint(world, *p));
    }
    if (game::Bottle* next = tools::GreedyTapper::NextBottle(*tray, *line)) {
      if (auto p = tools::AutoPlayer::BottlePoint(world, *next)) out["next"] = CssPoint(world, *p);
    }
  }
  return out;
}

}  // namespace

void InstallWebProbe(engine::World& world) {
  g_world = &world;
}

// C linkage and the keep-alive mark let JavaScript find the function by its plain name. The
// returned pointer refers to g_answer, so the caller must copy the text before the next call
// replaces it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bl_probe() {
  g_answer = g_world ? Probe(*g_world).dump() : "{}";
  return g_answer.c_str();
}

// The settings' sound switch as the test driver flips it: through the saved values, as the
// switch does.
extern "C" EMSCRIPTEN_KEEPALIVE void bl_set_sound(int on) {
  // Any non-zero value turns the sound on; without a preferences manager the call does nothing.
  if (auto* prefs = game::PlayerPrefsManager::Instance()) prefs->SetSoundEnabled(on != 0);
}

}  // namespace app
