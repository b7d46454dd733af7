#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/board/Player.h"
#include "game/data/BoosterData.h"
#include "game/data/BoosterType.h"
#include "game/data/StaticPrefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTimer.h"
#include "game/flow/SceneTransitionController.h"
#include "game/flow/UIManager.h"
#include "game/services/PlayerPrefsManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"
#include "tools/AutoPlayer.h"
#include "tools/JsonFile.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelCatalog.h"
#include "tools/SolveRun.h"

namespace e2e_testing {

using game::UIState;

// The lessons of the shipped game's level list, played first: a saved level index of their
// count is the first regular level. Asked of the game scene, so tests follow the list.
inline std::vector<std::string> ShippedTutorials() {
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  return tools::SolveRun::ShippedTutorials(assets);
}
inline int ShippedTutorialCount() {
  static const int count = [] {
    const int n = static_cast<int>(ShippedTutorials().size());
    EXPECT_GT(n, 0) << "the game scene lists no lessons";
    return n;
  }();
  return count;
}

// A booster's price as shipped (booster 1 to 3), so cases follow the content.
inline int ShippedBoosterPrice(game::BoosterType type) {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  const auto data = assets.Load<game::BoosterData>("Settings/Boosters/Booster " +
                                                   std::to_string(static_cast<int>(type)));
  return data ? data->PurchasePrice() : -1;
}

// Drives the shipped game from its boot scene in a test world, with saved values in
// memory: the real scenes, the real frame loop and taps where the camera and the canvas
// show things.
class GameDriver {
 public:
  GameDriver(testing_support::TestWorld& world, int savedLevel) : w(world) {
    w.prefs->SetInt("Level", savedLevel);
    Boot();
  }
  // A fresh install: nothing saved before the boot.
  explicit GameDriver(testing_support::TestWorld& world) : w(world) { Boot(); }

  game::GameManager* Manager() { return game::GameManager::Instance(); }
  game::UIManager* UI() { return game::UIManager::Instance(); }
  game::PlayerPrefsManager* Prefs() { return game::PlayerPrefsManager::Instance(); }
  game::Level* Level() { return Manager() ? Manager()->CurLevel() : nullptr; }
  std::string LevelName() { return Level() ? Level()->GetObject().Name() : "none"; }
  UIState State() { return UI() ? UI()->CurrentState() : UIState::Start; }

  // Steps until the condition holds; false after `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      w.Step();
    }
    return done();
  }
  // Waits for the UI to settle in a state with its panels shown, the boot's loading
  // screen gone.
  bool ReachState(UIState state, double seconds = 20) {
    return RunUntil(
               [&] {
                 return UI() && State() == state && !game::SceneTransitionController::Instance();
               },
               seconds) &&
           (w.StepSeconds(0.5), State() == state);
  }
  // Taps the middle of the on-screen control bound to the operation.
  bool TapControl(const std::string& operation) {
    const auto point = tools::AutoPlayer::ControlPoint(*w, operation);
    if (point) w.Tap(*point);
    return point.has_value();
  }
  // Waits for the win screen's continue control or the lose screen's retry control to
  // show, then taps it.
  bool TapEndScreenControl(double seconds = 5) {
    std::optional<glm::vec2> point;
    RunUntil([&] { return (point = tools::AutoPlayer::EndScreenControlPoint(*w)).has_value(); },
             seconds);
    if (point) w.Tap(*point);
    return point.has_value();
  }
  // Plays the live level to its end (decided, or gone when decided without the smooth
  // transition) by tapping the bottle the line needs soonest; stops early once `stop` holds.
  void PlayToTheEnd(const std::function<bool()>& stop = nullptr) {
    RunUntil([&] { return Level() && Level()->LevelActive(); });
    engine::Ref<game::Level> level = Level();
    ASSERT_TRUE(level);
    for (int frame = 0; frame < 60 * 120 && level && level->LevelActive() && !level->Complete();
         ++frame) {
      if (stop && stop()) return;
      if (game::Player::Instance()->ControlsActive() && level->BaseTray()->GetCellToPreoccupy()) {
        if (game::Bottle* b = board_testing::NextBottle(*level->BaseTray(), *level->TapesLine())) {
          ASSERT_TRUE(w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
          continue;
        }
      }
      w.Step();
    }
  }
  // A part of the interface by its path of names under the canvas, or null.
  engine::Transform* CanvasPart(const std::string& path) {
    engine::Object* canvas = w->Find("Canvas");
    return canvas ? canvas->GetTransform().Find(path) : nullptr;
  }
  // Taps the middle of a part of the interface; false when there is none.
  bool TapPart(const std::string& path) {
    engine::Transform* t = CanvasPart(path);
    auto* rect = t ? engine::RectTransform::Of(t->GetObject()) : nullptr;
    if (!rect) return false;
    const auto corners = rect->WorldCorners();
    w.Tap(glm::vec2(corners[0] + corners[2]) * 0.5f);
    return true;
  }
  // Sends a free bottle the head tape does not fit into the tray (on Locked, with its one
  // usable cell, that fills it).
  void SendAMismatchToTheTray() {
    game::Level* level = Level();
    ASSERT_TRUE(level);
    const game::ColorData* head = level->TapesLine()->PreviewTape()->ColorData();
    for (game::Bottle* b : board_testing::FreeBottles(*level->TapesLine())) {
      if (b->ColorData() == head) continue;
      ASSERT_TRUE(w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
      return;
    }
    FAIL() << "every free bottle fits the head tape";
  }
  bool Active(const char* panel) {
    engine::Object* canvas = w->Find("Canvas");
    engine::Transform* t = canvas ? canvas->GetTransform().Find(panel) : nullptr;
    return t && t->GetObject().ActiveInHierarchy();
  }

  testing_support::TestWorld& w;

 private:
  void Boot() {
    game::StaticPrefs::SetLoadingComplete(false);
    EXPECT_TRUE(w->Scenes().LoadScene("Boot"));
  }
};

// A change to the shipped content, made before the game boots.
using ContentPatch = std::function<void(engine::AssetStore&)>;

// A shipped level limited by moves instead of its own rule. No shipped level is (a tap is
// not a move), so the moves limit is shown on content that reports moves: this, with the
// cheat panel's emulated moves.
inline ContentPatch LimitedByMoves(const std::string& level, int moves, bool reachable = true) {
  return [=](engine::AssetStore& assets) {
    const std::string path = "Levels/" + level;
    std::optional<nlohmann::json> document = assets.ReadJson(path);
    ASSERT_TRUE(document) << path;
    for (auto& component : (*document)["fields"]["root"]["components"]) {
      if (component.value("type", "") != "Level") continue;
      auto& fields = component["fields"];
      fields["_loseCondition"] = "Moves";
      fields["_moves"] = moves;
      fields["_loseConditionVisible"] = true;
      fields["_loseConditionReachable"] = reachable;
      assets.AddSource(path, *document);
      return;
    }
    ADD_FAILURE() << path << " has no Level component";
  };
}

// The shipped level "Locked" (the fifth, the first with locked cells) played on a harsher
// board: one usable cell of three and a 40 s clock (tests/e2e/levels/One Cell Timed.json).
// One wrong bottle loses it, its last tape goes to the bottle in the one open cell with the
// tray full, and its clock runs: what the flow tests of losses, limits and the extra cell
// lean on, whatever the shipped curve makes of that level.
inline ContentPatch OneCellTimedLocked() {
  return [](engine::AssetStore& assets) {
    const std::string file = BOTTLELIFT_SOURCE_TESTS "/e2e/levels/One Cell Timed.json";
    assets.AddSource("Levels/Locked",
                     tools::LevelAuthoring::Author(tools::JsonFile::Read(file), file,
                                                   tools::LevelCatalog::FromContent(assets)));
  };
}

// The game headless with its own world and settings (built before the driver starts it).
struct GameWorld {
  explicit GameWorld(const ContentPatch& patch = {}) {
    if (patch) patch(*world.assets);
  }
  testing_support::LogCapture quiet;
  testing_support::TestWorld world;
  game_testing::ScopedSettingsStore settings{world.assets.get()};
};
struct Game : GameWorld, GameDriver {
  explicit Game(int savedLevel = 0, const ContentPatch& patch = {})
      : GameWorld(patch), GameDriver(world, savedLevel) {}
};

}  // namespace e2e_testing
