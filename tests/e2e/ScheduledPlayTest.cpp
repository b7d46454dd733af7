#include <gtest/gtest.h>

#include "engine/data/AssetStore.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/RegularFile.h"
#include "engine/render/Camera.h"
#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/Player.h"
#include "game/board/TapesLine.h"
#include "game/boosters/UIGameBoosters.h"
#include "game/data/BoosterData.h"
#include "game/data/ColorData.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameTimer.h"
#include "game/flow/Level.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/SplineFollowerController.h"
#include "game/services/BoosterUses.h"
#include "game/tutorial/Tutorial.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/ShippedRewards.h"
#include "tools/BoardSandbox.h"
#include "tools/GreedyTapper.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelSolver.h"
#include "tools/SolveRun.h"

using e2e_testing::Game;
using game::UIState;

namespace {

// The shipped levels' names in play order.
std::vector<std::string> ShippedOrder() {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  std::vector<std::string> order;
  for (const auto& path : tools::SolveRun::ShippedOrder(assets))
    order.push_back(std::filesystem::path(path).filename().string());
  return order;
}

// Where a shipped level stands in play order.
int ShippedIndex(const std::string& name) {
  const std::vector<std::string> order = ShippedOrder();
  return static_cast<int>(std::find(order.begin(), order.end(), name) - order.begin());
}

std::vector<std::string> Shipped() {
  std::vector<std::string> names;
  // Levels made from a compact level; a lesson's overlay on its board is played by the
  // tutorial tests instead.
  for (const std::string& name : ShippedOrder()) {
    if (std::filesystem::exists(std::filesystem::path(BOTTLELIFT_SOURCE_LEVELS) / (name + ".json")))
      names.push_back(name);
  }
  return names;
}

// Every fourth shipped level from the first, and the one with the most bottles: the
// frame-by-frame comparisons are slow, and the game wins every level on its schedule in
// TheGameWinsOnTheSolversSchedule anyway.
std::vector<std::string> Sampled() {
  const std::vector<std::string> all = Shipped();
  std::vector<std::string> sample;
  size_t largest = 0, most = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i % 4 == 0) sample.push_back(all[i]);
    const auto compact = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(BOTTLELIFT_SOURCE_LEVELS) / (all[i] + ".json")));
    size_t bottles = 0;
    for (const auto& platform : compact["platforms"]) {
      for (const auto& layer : platform["layers"]) bottles += layer["locations"].size();
    }
    if (bottles > most) most = bottles, largest = i;
  }
  if (!all.empty() && largest % 4 != 0) sample.push_back(all[largest]);
  return sample;
}

// The game's bottles in the model's order: platform by platform, each in AllBottles order.
std::vector<game::Bottle*> GameBottles(game::Level& level) {
  std::vector<game::Bottle*> bottles;
  for (auto& p : level.TapesLine()->BottlesPlatforms()) {
    for (auto& b : p->AllBottles()) bottles.push_back(b.Get());
  }
  return bottles;
}

// A screen point whose tap the player's ray cast gives to this bottle: a person aims at the
// part of a bottle that shows, so look over its height and width for one.
std::optional<glm::vec2> AimAt(engine::World& world, game::Bottle& bottle) {
  // The camera the player's ray cast goes through, which is not always the main one.
  engine::Camera* camera =
      game::CameraController::Instance() ? game::CameraController::Instance()->Camera() : nullptr;
  if (!camera || !game::Player::Instance()) return std::nullopt;
  const glm::vec3 at = bottle.GetTransform().Position();
  for (float up : {0.6f, 0.9f, 0.3f, 1.2f, 1.5f, 0.1f, 1.8f}) {
    for (float side : {0.0f, -0.25f, 0.25f, -0.4f, 0.4f}) {
      const glm::vec3 screen = camera->WorldToScreenPoint(at + glm::vec3(side, up, 0));
      if (screen.z <= 0) continue;
      if (game::Player::Instance()->GetHitBottle({screen.x, screen.y}) == &bottle)
        return glm::vec2(screen.x, screen.y);
    }
  }
  return std::nullopt;
}

struct Played {
  bool won = false;
  bool lost = false;
  int endFrame = -1;  // model frame of the decision
  std::string fault;
};

// Lines the live frames up with the model's (by the line's travel) and taps each scheduled
// bottle on screen in its frame, until the level is decided. `afterFrame` is called with
// the model's frame number once the game has run it.
Played TapSchedule(testing_support::TestWorld& w, game::Level& live,
                   const tools::LevelSolver& solver, const std::vector<tools::SolverTap>& taps,
                   const std::function<void(int)>& afterFrame = {}) {
  engine::Ref<game::Level> level = &live;
  const auto bottles = GameBottles(live);
  const auto& model = solver.Model();
  if (bottles.size() != model.bottles.size()) return {false, false, -1, "bottle counts differ"};
  for (size_t i = 0; i < bottles.size(); ++i) {
    if (!bottles[i] || bottles[i]->ColorData()->Name() !=
                           model.colors[static_cast<size_t>(model.bottles[i].color)])
      return {false, false, -1, "bottle " + std::to_string(i) + " differs from the model"};
  }
  int frame = tools::LevelSolver::FramesToTravel(model, live.TapesLine()->Travel());
  if (frame < 0) return {false, false, -1, "the line's travel matches no model frame"};
  size_t next = 0;
  for (int guard = 0; guard < 60 * 600 && level && !level->Complete(); ++guard, ++frame) {
    if (next < taps.size() && taps[next].frame < frame) {
      return {false, false, frame, "tap " + std::to_string(next) + " was due before input"};
    }
    if (next < taps.size() && taps[next].frame == frame) {
      game::Bottle* b = bottles[static_cast<size_t>(taps[next].bottle)];
      if (!b || !b->IsUnlocked()) return {false, false, frame, "scheduled bottle is not free"};
      const auto aim = AimAt(*w, *b);
      if (!aim) {
        const glm::vec3 camera =
            game::CameraController::Instance()->Camera()->GetTransform().Position();
        return {false, false, frame,
                "no point on screen taps " + b->GetObject().Name() + " (the camera is at " +
                    std::to_string(camera.x) + ", " + std::to_string(camera.y) + ", " +
                    std::to_string(camera.z) + ")"};
      }
      w.Tap(*aim);
      if (b->IsUnlocked()) return {false, false, frame, "the tap did not take the bottle"};
      ++next;
    } else {
      w.Step();
    }
    if (afterFrame) afterFrame(frame);
  }
  Played out;
  out.won = level && level->CompleteWithVictory();
  out.lost = level && level->Complete() && !level->CompleteWithVictory();
  out.endFrame = frame - 1;
  return out;
}

bool InputLive(game::Level* level) {
  return level && level->LevelActive() && game::Player::Instance() &&
         game::Player::Instance()->ControlsActive();
}

// A due tutorial starts straight away; any other level from the main menu. Returns once the
// level takes taps.
void StartAndWaitForInput(Game& g) {
  ASSERT_TRUE(g.RunUntil([&] {
    return g.Level() ||
           (g.UI() && g.State() == UIState::Start && !game::SceneTransitionController::Instance());
  }));
  if (!g.Level()) {
    ASSERT_TRUE(g.ReachState(UIState::Start));
    ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  }
  ASSERT_TRUE(g.RunUntil([&] { return InputLive(g.Level()); }));
}

// The game camera starts each level from where the menu left it and closes in on the play
// pose, the farther the more levels were won: a person taps once the board is on screen.
// The model's frame from which the camera is within half a unit of its pose.
int BoardShownFrame(game::Level& level, const tools::LevelModel& model) {
  auto* controller = game::CameraController::Instance();
  const auto* pose = level.LevelCameraSettings()->APCameraConfig().Location.Get();
  if (!controller || !pose) return 0;
  const float distance = glm::distance(controller->Camera()->GetTransform().Position(),
                                       pose->GetTransform().Position());
  const float speed = game::SettingsFacade::Instance().CameraSettings().FromApInitToApSpeed();
  const float share = 1 - model.timing.frameSeconds * speed;
  const int now = tools::LevelSolver::FramesToTravel(model, level.TapesLine()->Travel());
  if (distance <= 0.5f) return now;
  return now + static_cast<int>(std::ceil(std::log(0.5f / distance) / std::log(share)));
}

// Reads the live board the way the model reports its own. Bottles are followed through
// their events, since one that flew off is destroyed a take-off later.
class BoardWatch {
 public:
  explicit BoardWatch(game::Level& level) : _level(&level) {
    for (game::Bottle* b : GameBottles(level)) {
      const size_t i = _bottles.size();
      _bottles.emplace_back(b);
      _capacities.push_back(b ? b->Capacity() : 0);
      _taken->push_back(false);
      _gone->push_back(false);
      if (!b) continue;
      b->BottleTakenEvent.Subscribe([taken = _taken, i](game::Bottle*) { (*taken)[i] = true; });
      b->BottleDestroyedEvent.Subscribe([gone = _gone, i](game::Bottle*) { (*gone)[i] = true; });
    }
  }

  tools::BoardView Read(int frame) const {
    tools::BoardView v;
    v.frame = frame;
    if (!_level) return v;
    const game::TapesLine& line = *_level->TapesLine();
    const game::BaseTray& tray = *_level->BaseTray();
    v.travel = line.Travel();
    v.tapesLeft = static_cast<int>(line.TapesLeft());
    v.headReady = line.HasTapeToFetch();
    v.reservedCells = tray.ReservedCellsAmount();
    v.occupiedCells = tray.OccupiedCellsAmount();
    v.bottlesLeft = _level->BottlesLeft();
    v.won = _level->CompleteWithVictory();
    v.lost = _level->Complete() && !v.won;
    const auto onTray = tray.BottlesOnTray();
    for (size_t i = 0; i < _bottles.size(); ++i) {
      const game::Bottle* b = _bottles[i].Get();
      tools::BoardView::Bottle& out = v.bottles.emplace_back();
      out.taken = (*_taken)[i];
      out.gone = (*_gone)[i];
      out.landed = b && std::find(onTray.begin(), onTray.end(), b) != onTray.end();
      out.tied = b ? b->Capacity() - b->LeftCapacity() : _capacities[i];
    }
    return v;
  }

 private:
  engine::Ref<game::Level> _level;
  std::vector<engine::Ref<game::Bottle>> _bottles;
  std::vector<int> _capacities;
  // Shared with the bottles' listeners, which may outlive the watch.
  std::shared_ptr<std::vector<bool>> _taken = std::make_shared<std::vector<bool>>();
  std::shared_ptr<std::vector<bool>> _gone = std::make_shared<std::vector<bool>>();
};

template <class T>
std::string Shown(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "yes" : "no";
  } else {
    std::ostringstream text;
    text << std::setprecision(9) << value;
    return text.str();
  }
}

// Every field in which the game's board differs from the model's, or nothing.
std::string Differences(const tools::BoardView& model, const tools::BoardView& game) {
  std::string out;
  auto field = [&out](const std::string& name, const auto& m, const auto& g) {
    if (m == g) return;
    out += (out.empty() ? "" : "; ") + name + ": model " + Shown(m) + ", game " + Shown(g);
  };
  field("line travel", model.travel, game.travel);
  field("tapes on the line", model.tapesLeft, game.tapesLeft);
  field("head waiting", model.headReady, game.headReady);
  field("reserved cells", model.reservedCells, game.reservedCells);
  field("occupied cells", model.occupiedCells, game.occupiedCells);
  field("bottles left", model.bottlesLeft, game.bottlesLeft);
  field("won", model.won, game.won);
  field("lost", model.lost, game.lost);
  field("bottles", model.bottles.size(), game.bottles.size());
  for (size_t i = 0; i < std::min(model.bottles.size(), game.bottles.size()); ++i) {
    const auto& m = model.bottles[i];
    const auto& g = game.bottles[i];
    const std::string name = "bottle " + std::to_string(i);
    field(name + " taken", m.taken, g.taken);
    field(name + " landed", m.landed, g.landed);
    field(name + " tapes tied", m.tied, g.tied);
    field(name + " gone", m.gone, g.gone);
  }
  return out;
}

// The model's board after each frame of a schedule, indexed by frame.
std::vector<tools::BoardView> ModelBoards(const tools::LevelSolver& solver,
                                          const std::vector<tools::SolverTap>& taps) {
  std::vector<tools::BoardView> boards;
  solver.Play(taps, 0, 0, [&](const tools::BoardView& v) { boards.push_back(v); });
  return boards;
}

// The first frame at which the game's board is not the model's, with what differs, or
// nothing when every frame the game ran agrees.
std::string FirstDivergence(const std::vector<tools::BoardView>& model,
                            const std::vector<tools::BoardView>& game,
                            const std::vector<tools::SolverTap>& taps) {
  for (const tools::BoardView& g : game) {
    const auto tapsMade = std::count_if(
        taps.begin(), taps.end(), [&](const tools::SolverTap& t) { return t.frame <= g.frame; });
    const std::string at = "frame " + std::to_string(g.frame) + " (after " +
                           std::to_string(tapsMade) + " of " + std::to_string(taps.size()) +
                           " taps): ";
    if (g.frame < 0 || g.frame >= static_cast<int>(model.size()))
      return at + "the model's play ended at frame " + std::to_string(model.size() - 1);
    if (model[static_cast<size_t>(g.frame)].frame != g.frame) return at + "the model skips frames";
    const std::string differs = Differences(model[static_cast<size_t>(g.frame)], g);
    if (!differs.empty()) return at + differs;
  }
  return "";
}

class ScheduledPlayTest : public testing::TestWithParam<std::string> {};

// The game plays the solver's schedule at human pace and wins in the frame the model says.
TEST_P(ScheduledPlayTest, TheGameWinsOnTheSolversSchedule) {
  testing_support::LogCapture quiet;
  Game g(ShippedIndex(GetParam()));
  tools::LevelSolver solver(tools::SolveRun::LoadModel(
      std::filesystem::path(BOTTLELIFT_SOURCE_LEVELS) / (GetParam() + ".json"), *g.world.assets));
  tools::SolveOptions options;
  options.figures = false;
  const auto result = solver.Solve(options);
  ASSERT_EQ(result.verdict, tools::SolveVerdict::Winnable)
      << tools::SolveRun::Text(solver.Model(), result);
  ASSERT_NO_FATAL_FAILURE(StartAndWaitForInput(g));
  const Played played = TapSchedule(g.w, *g.Level(), solver, result.schedule);
  EXPECT_TRUE(played.fault.empty()) << played.fault;
  EXPECT_TRUE(played.won);
  EXPECT_EQ(played.endFrame, result.winFrame) << "the model and the game end apart";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScheduledPlayTest, testing::ValuesIn(Shipped()),
                         [](const auto& info) { return info.param; });

}  // namespace

namespace {

tools::LevelSolver SolverFor(const std::string& name, engine::AssetStore& assets) {
  return tools::LevelSolver(tools::SolveRun::LoadModel(
      std::filesystem::path(BOTTLELIFT_SOURCE_LEVELS) / (name + ".json"), assets));
}

// From the main menu, once its road has glided to the next node, Play starts the level
// `name`; returns once it takes taps.
void PlayFromTheMenu(e2e_testing::GameDriver& g, const std::string& name) {
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.RunUntil([] {
    auto* road = game::SplineFollowerController::Instance();
    return !road || !road->Moving();
  }));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.RunUntil([&] { return InputLive(g.Level()); }));
  ASSERT_EQ(g.LevelName(), name);
}

// The solver's human-pace schedule for the level as it was started, the board on screen
// from where the game's camera shows it.
tools::SolveResult ScheduleFor(tools::LevelSolver& solver, game::Level& level) {
  tools::SolveOptions options;
  options.figures = false;
  options.boardShownFrame = BoardShownFrame(level, solver.Model());
  return solver.Solve(options);
}

}  // namespace

// Progress carries over: the first ten regular levels one after the other through the
// menu, each won on its schedule, each win saved before the next starts.
TEST(ScheduledPlayTest, TheFirstTenRegularLevelsInARow) {
  testing_support::LogCapture quiet;
  const std::vector<std::string> order = ShippedOrder();
  const int first = e2e_testing::ShippedTutorialCount();  // past the lessons
  ASSERT_LE(first + 10, static_cast<int>(order.size()));
  Game g(first);
  for (int i = 0; i < 10; ++i) {
    const std::string name = order[static_cast<size_t>(first + i)];
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu(g, name));
    auto solver = SolverFor(name, *g.world.assets);
    const auto result = ScheduleFor(solver, *g.Level());
    ASSERT_EQ(result.verdict, tools::SolveVerdict::Winnable);
    const Played played = TapSchedule(g.w, *g.Level(), solver, result.schedule);
    ASSERT_TRUE(played.won) << played.fault;
    ASSERT_TRUE(g.RunUntil([&] { return g.Prefs()->LevelIndex() == first + i + 1; }, 5));
    EXPECT_EQ(g.Prefs()->CompleteLevelsCount(), i + 1);
    ASSERT_TRUE(g.ReachState(UIState::Finish));
    ASSERT_TRUE(g.TapEndScreenControl());
  }
}

namespace {

constexpr game::BoosterType kBoosters[] = {
    game::BoosterType::Booster_1, game::BoosterType::Booster_2, game::BoosterType::Booster_3};

// What a fresh install has saved so far, as the game should have it.
struct Expected {
  int won = 0;
  std::map<game::BoosterType, int> uses;
};

game::TutorialStage* ShownStage() {
  game::Tutorial* tutorial = game::Tutorial::Instance();
  if (!tutorial) return nullptr;
  for (auto& stage : tutorial->Stages()) {
    if (stage && stage->GetObject().ActiveSelf()) return stage.Get();
  }
  return nullptr;
}

// The booster whose button a lesson stage points at, or None.
game::BoosterType PointedBooster(const game::TutorialStage& stage) {
  game::UIGameBoosters* bar = game::UIGameBoosters::Instance();
  for (auto type : kBoosters) {
    if (bar && stage.SnapHandTarget() == &bar->ButtonForType(type).GetObject()) return type;
  }
  return game::BoosterType::None;
}

std::string UsesShown(game::BoosterType type) {
  engine::Transform* label =
      game::UIGameBoosters::Instance()->ButtonForType(type).GetTransform().Find("Face/Uses");
  return label && label->GetObject().ActiveInHierarchy()
             ? label->GetObject().GetComponent<engine::TextLabel>()->Text()
             : "<hidden>";
}

// While a level plays: the bar hidden before its first level, and each button locked and
// unpressable before its unlock level, but for the one a lesson opens early.
void ExpectLocks(e2e_testing::GameDriver& g,
                 game::BoosterType openedByLesson = game::BoosterType::None) {
  const int index = g.Prefs()->LevelIndex();
  const int barFrom = game::SettingsFacade::Instance().GameSettings().BoostersStartLevel() - 1;
  EXPECT_EQ(g.Active("Booster Bar/Bar"), index >= barFrom) << "level index " << index;
  if (index < barFrom) return;
  game::UIGameBoosters& bar = *game::UIGameBoosters::Instance();
  for (auto type : kBoosters) {
    const bool locked = index < bar.DataForType(type).UnlockLevelIndex() && type != openedByLesson;
    EXPECT_EQ(bar.ButtonForType(type).Locked(), locked)
        << game::BoosterTypeName(type) << " in level index " << index;
    if (locked) {
      EXPECT_FALSE(bar.ButtonForType(type).Usable()) << game::BoosterTypeName(type);
    }
  }
}

// On the won level's screen: every reward so far saved (each level's by its type, read
// from content), the booster uses as granted and spent; then on with Continue.
void FinishWon(e2e_testing::GameDriver& g, Expected& e) {
  ASSERT_TRUE(g.Level() && g.Level()->CompleteWithVictory()) << g.LevelName();
  ++e.won;
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  EXPECT_EQ(g.Prefs()->CompleteLevelsCount(), e.won);
  EXPECT_EQ(g.Prefs()->Coins(), e2e_testing::ShippedRewardsFor(e.won));
  for (auto type : kBoosters) {
    EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), type), e.uses.at(type))
        << game::BoosterTypeName(type);
  }
  ASSERT_TRUE(g.TapEndScreenControl());
}

// Plays a lesson as a player follows it: the booster its hand points at, OK where it holds
// the board, else the bottle the line needs (a skip area takes such a tap). When a lesson
// points at a booster, the saved uses are what its button shows, and the press spends one.
// `taught` is the booster the lesson pointed at, or None.
void PlayLesson(e2e_testing::GameDriver& g, Expected& e, game::BoosterType& taught) {
  engine::Ref<game::Level> level = g.Level();
  ASSERT_TRUE(level);
  taught = game::BoosterType::None;
  bool pressed = false;
  for (int frame = 0; frame < 60 * 180 && level && !level->Complete(); ++frame) {
    game::Player* player = game::Player::Instance();
    game::TutorialStage* stage = ShownStage();
    if (stage && !pressed && PointedBooster(*stage) != game::BoosterType::None) {
      taught = PointedBooster(*stage);
      const int held = game::BoosterUses::Get(*g.Prefs(), taught);
      EXPECT_EQ(UsesShown(taught), std::to_string(held)) << "the button shows the saved uses";
      EXPECT_EQ(held, e.uses.at(taught) + 1) << "the lesson grants one use to spend";
      const int coins = g.Prefs()->Coins();
      ASSERT_TRUE(g.TapControl("SelectBooster" + std::to_string(static_cast<int>(taught))));
      pressed = true;
      g.w.StepSeconds(1);
      EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), taught), held - 1) << "one use for the press";
      EXPECT_EQ(UsesShown(taught), std::to_string(held - 1));
      EXPECT_EQ(g.Prefs()->Coins(), coins) << "a use, not coins";
      e.uses[taught] = held - 1;
      continue;
    }
    if (stage && stage->BlockControls() && player->ControlsBlockedByTutorial() &&
        g.TapControl("ProgressStage")) {
      continue;
    }
    if (player->ControlsActive() && !player->ControlsBlockedByTutorial() &&
        level->BaseTray()->GetCellToPreoccupy()) {
      if (game::Bottle* b = board_testing::NextBottle(*level->BaseTray(), *level->TapesLine())) {
        ASSERT_TRUE(g.w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
        if (level && level->Complete()) break;
        continue;
      }
    }
    g.w.Step();
  }
  ASSERT_TRUE(level && level->CompleteWithVictory()) << "the lesson was not won by taps";
  ExpectLocks(g, taught);
}

// A timed level's clock as the player sees it: read each frame from the moment input goes
// live, with the time of the first bottle taken and of the first second the clock lost.
class ClockWatch {
 public:
  explicit ClockWatch(e2e_testing::GameDriver& g) : _g(g) {
    game::Level& level = *g.Level();
    _full = static_cast<float>(level.TimerSeconds());
    _inputAt = Now();
    EXPECT_FLOAT_EQ(Left(), _full) << "a full clock when input goes live";
    for (game::Bottle* b : GameBottles(level)) {
      b->BottleTakenEvent.Subscribe([taken = _firstTaken, driver = &g](game::Bottle*) {
        if (*taken < 0) *taken = driver->w->GetTime().TimeSeconds();
      });
    }
  }
  // After each frame of play.
  void Frame() {
    const float left = Left();
    if (_startedAt < 0 && left < _full) _startedAt = Now() - (_full - left);
    if (_startedAt >= 0 && _checkedAt < 0 && Now() - _startedAt >= 1.5) {
      _checkedAt = Now();
      EXPECT_NEAR(_full - left, _checkedAt - _startedAt, 1.5 / 60) << "the clock counts game time";
    }
  }
  // Once the level is decided.
  void Expect() const {
    ASSERT_GE(*_firstTaken, 0) << "no bottle was taken";
    ASSERT_GE(_startedAt, 0) << "the clock never ran";
    EXPECT_GT(_startedAt, _inputAt + 0.5) << "the clock waited while the board came in";
    EXPECT_LE(_startedAt, *_firstTaken + 1.0 / 60) << "the clock runs once the player plays";
    EXPECT_GE(_checkedAt, 0) << "the level ended before the clock had run 1.5 s";
  }

 private:
  double Now() const { return _g.w->GetTime().TimeSeconds(); }
  float Left() const { return game::GameTimer::Instance()->SecondsLeft(); }

  e2e_testing::GameDriver& _g;
  float _full = 0;
  double _inputAt = 0, _startedAt = -1, _checkedAt = -1;
  // Shared with the bottles' listeners, which may outlive the watch.
  std::shared_ptr<double> _firstTaken = std::make_shared<double>(-1);
};

}  // namespace

// A fresh install played as a player would: the lessons by following their hints, then the
// first regular levels through the menu on the solver's schedule. After each level the
// coins are every reward so far (read from content), the booster uses are the starting ones
// but for the lesson's free use and its press, the buttons are locked before their levels,
// and a timed level's clock waits for the board and then counts down.
TEST(ScheduledPlayTest, AFreshInstallPlaysTheLessonsAndTheFirstLevels) {
  testing_support::LogCapture quiet;
  const std::vector<std::string> order = ShippedOrder();
  const int lessons = e2e_testing::ShippedTutorialCount();
  constexpr int kRegular = 5;  // through Level08, the first timed one
  ASSERT_LE(lessons + kRegular, static_cast<int>(order.size()));
  e2e_testing::GameWorld world;
  e2e_testing::GameDriver g(world.world);
  ASSERT_FALSE(world.world.prefs->HasKey("Level")) << "nothing saved before the first start";
  Expected e;
  ASSERT_TRUE(g.RunUntil([&] { return g.Prefs() != nullptr; }));
  {
    engine::AssetStore assets(engine::AssetStore::DefaultRoot());
    for (auto type : kBoosters) {
      const auto data = assets.Load<game::BoosterData>("Settings/Boosters/Booster " +
                                                       std::to_string(static_cast<int>(type)));
      ASSERT_TRUE(data);
      e.uses[type] = data->InitAmount();
      EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), type), data->InitAmount());
    }
  }
  EXPECT_EQ(g.Prefs()->Coins(), 0);

  int timed = 0, lessonBoosters = 0;
  for (int i = 0; i < lessons + kRegular; ++i) {
    const std::string name = order[static_cast<size_t>(i)];
    SCOPED_TRACE(name);
    if (i < lessons) {
      // Each lesson follows the one before without the menu.
      ASSERT_TRUE(g.RunUntil([&] { return g.LevelName() == name && g.Level()->LevelActive(); }));
      EXPECT_FALSE(g.Active("Main Menu"));
      game::BoosterType taught = game::BoosterType::None;
      ASSERT_NO_FATAL_FAILURE(PlayLesson(g, e, taught));
      lessonBoosters += taught != game::BoosterType::None;
      ASSERT_NO_FATAL_FAILURE(FinishWon(g, e));
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu(g, name));
    game::Level& level = *g.Level();
    ExpectLocks(g);
    auto solver = SolverFor(name, *g.w.assets);
    const auto result = ScheduleFor(solver, level);
    ASSERT_EQ(result.verdict, tools::SolveVerdict::Winnable);
    std::optional<ClockWatch> clock;
    if (level.LoseCondition() == game::LoseCondition::Time) {
      ++timed;
      clock.emplace(g);
    }
    const Played played = TapSchedule(g.w, level, solver, result.schedule, [&](int) {
      if (clock) clock->Frame();
    });
    ASSERT_TRUE(played.won) << played.fault;
    if (clock) clock->Expect();
    ASSERT_NO_FATAL_FAILURE(FinishWon(g, e));
  }
  EXPECT_GT(timed, 0) << "no timed level among the first ones: the clock went unchecked";
  EXPECT_GT(lessonBoosters, 0) << "no lesson granted and spent a booster use";
}

// The greedy tapper's play, taps as they came, lands in the model where it lands in the
// game: won or lost, in the same frame.
class ScheduledSampleTest : public testing::TestWithParam<std::string> {};

TEST_P(ScheduledSampleTest, TheModelFollowsTheGreedyTapper) {
  testing_support::LogCapture quiet;
  Game g(ShippedIndex(GetParam()));
  auto solver = SolverFor(GetParam(), *g.world.assets);
  ASSERT_NO_FATAL_FAILURE(StartAndWaitForInput(g));
  engine::Ref<game::Level> level = g.Level();
  const auto bottles = GameBottles(*level);
  int frame = tools::LevelSolver::FramesToTravel(solver.Model(), level->TapesLine()->Travel());
  ASSERT_GE(frame, 0);
  std::vector<tools::SolverTap> taps;
  const BoardWatch watch(*level);
  std::vector<tools::BoardView> game;
  for (int guard = 0; guard < 60 * 600 && level && !level->Complete(); ++guard, ++frame) {
    game::Bottle* next = nullptr;
    if (game::Player::Instance()->ControlsActive() && level->BaseTray()->GetCellToPreoccupy())
      next = tools::GreedyTapper::NextBottle(*level->BaseTray(), *level->TapesLine());
    const auto aim = next ? AimAt(*g.w, *next) : std::nullopt;
    if (aim) {
      taps.push_back({frame, static_cast<int>(std::find(bottles.begin(), bottles.end(), next) -
                                              bottles.begin())});
      g.w.Tap(*aim);
    } else {
      g.w.Step();
    }
    game.push_back(watch.Read(frame));
  }
  ASSERT_TRUE(level && level->Complete()) << "the greedy tapper came to no end";
  std::vector<tools::BoardView> boards;
  const auto model =
      solver.Play(taps, 0, 0, [&](const tools::BoardView& v) { boards.push_back(v); });
  EXPECT_TRUE(model.fault.empty()) << model.fault;
  EXPECT_EQ(model.won, level->CompleteWithVictory());
  EXPECT_EQ(model.endFrame, frame - 1);
  // Its losses too: the frame the head finds no room is the same on both boards.
  EXPECT_EQ(FirstDivergence(boards, game, taps), "") << GetParam();
}

// Played on the solver's schedule, the game's board is the model's after every frame: the
// line, the tray's cells, each bottle's place and tapes, the outcome. The game ties and
// loses through the same rule as the model, and this shows the rest of the frame agrees.
TEST_P(ScheduledSampleTest, TheGameHoldsTheModelsBoardEveryFrame) {
  testing_support::LogCapture quiet;
  Game g(ShippedIndex(GetParam()));
  auto solver = SolverFor(GetParam(), *g.world.assets);
  tools::SolveOptions options;
  options.figures = false;
  const auto result = solver.Solve(options);
  ASSERT_EQ(result.verdict, tools::SolveVerdict::Winnable)
      << tools::SolveRun::Text(solver.Model(), result);
  const auto model = ModelBoards(solver, result.schedule);
  ASSERT_NO_FATAL_FAILURE(StartAndWaitForInput(g));
  const BoardWatch watch(*g.Level());
  std::vector<tools::BoardView> game;
  const Played played = TapSchedule(g.w, *g.Level(), solver, result.schedule,
                                    [&](int frame) { game.push_back(watch.Read(frame)); });
  EXPECT_TRUE(played.fault.empty()) << played.fault;
  EXPECT_TRUE(played.won);
  ASSERT_FALSE(game.empty());
  EXPECT_EQ(FirstDivergence(model, game, result.schedule), "") << GetParam();
  EXPECT_EQ(game.back().frame, static_cast<int>(model.size()) - 1) << "the plays end apart";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScheduledSampleTest, testing::ValuesIn(Sampled()),
                         [](const auto& info) { return info.param; });

namespace {

// Two cells and one stack: a tall red bottle over a red one over a blue one. The first red
// tape reaches the head between the moments a quick and a human hand can land the second
// bottle; only when it lands first does it take the red tapes (it needs fewer) and free its
// cell for the blue bottle. A human lands it late, the tall bottle takes the reds, and the
// blue head finds both cells holding red bottles.
nlohmann::json RaceLevel(engine::AssetStore& assets) {
  std::string text;
  EXPECT_TRUE(engine::RegularFile::Read(
                  std::filesystem::path(BOTTLELIFT_SOURCE_LEVELS) / "Small.json", text)
                  .empty());
  auto level = nlohmann::json::parse(text);
  level["name"] = "Race";
  level["level"]["levelType"] = "Common";
  level["tray"]["cells"] = {{{"position", {-0.6, 0, -2.6}}}, {{"position", {0.6, 0, -2.6}}}};
  level["platforms"] = {{{"footprintRadius", 0.5},
                         {"layers",
                          {{{"height", 0},
                            {"locations", {{0, 0.6}}},
                            {"bottles", {{{"color", "Blue"}, {"bottleType", "Regular"}}}}},
                           {{"height", 1.9},
                            {"locations", {{0, 0.6}}},
                            {"bottles", {{{"color", "Red"}, {"bottleType", "Regular"}}}}},
                           {{"height", 3.8},
                            {"locations", {{0, 0.6}}},
                            {"bottles", {{{"color", "Red"}, {"bottleType", "Tall"}}}}}}}}};
  const float end = tools::LevelTiming::TrackLength(assets, level["templates"]["track"]) -
                    game::SettingsFacade::Instance().JuiceSettings().Tapes().EndOffset;
  const float speed = game::SettingsFacade::Instance().JuiceSettings().Tapes().AlongLineSpeed;
  level["tapes"] = {
      {"spacing", 0.55},
      {"headDistance", end - speed},  // the head is ready a second in
      {"order", {"Red", "Red", "Red", "Blue", "Blue", "Blue", "Red", "Red", "Red", "Red"}}};
  return level;
}

}  // namespace

TEST(TimingCriticalTest, AQuickHandWinsWhereAHumanOneLoses) {
  testing_support::LogCapture quiet;
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings(w.assets.get());
  const auto compact = RaceLevel(*w.assets);
  tools::LevelSolver solver(tools::SolveRun::ModelOf(compact, "Race.json", *w.assets));
  const auto result = solver.Solve();
  ASSERT_EQ(result.verdict, tools::SolveVerdict::TimingCritical)
      << tools::SolveRun::Text(solver.Model(), result);

  // Played at human pace: the top bottle, then the one under it as soon as a person can.
  w.assets->AddSource("Levels/Race",
                      tools::LevelAuthoring::Author(compact, "Race.json",
                                                    tools::LevelCatalog::FromContent(*w.assets)));
  ASSERT_TRUE(w->Scenes().LoadScene("BoardSandbox"));
  auto* sandbox = w->FindObjectOfType<tools::BoardSandbox>();
  ASSERT_NE(sandbox, nullptr);
  sandbox->SetLevel("Levels/Race");
  for (int i = 0; i < 600 && !InputLive(sandbox->CurrentLevel()); ++i) w.Step();
  ASSERT_TRUE(InputLive(sandbox->CurrentLevel()));
  const std::vector<tools::SolverTap> human = {{18, 2}, {36, 1}};
  std::vector<tools::BoardView> boards;
  const auto model =
      solver.Play(human, 0, 0, [&](const tools::BoardView& v) { boards.push_back(v); });
  EXPECT_TRUE(model.lost);
  const BoardWatch watch(*sandbox->CurrentLevel());
  std::vector<tools::BoardView> game;
  const Played played = TapSchedule(w, *sandbox->CurrentLevel(), solver, human,
                                    [&](int frame) { game.push_back(watch.Read(frame)); });
  EXPECT_TRUE(played.fault.empty()) << played.fault;
  EXPECT_TRUE(played.lost);
  EXPECT_EQ(played.endFrame, model.endFrame);
  EXPECT_EQ(FirstDivergence(boards, game, human), "");
}
