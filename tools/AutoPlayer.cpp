/*
 * Drives the game by looking, whenever its wait has run out, for one place to tap and queuing a
 * press and release there. A lesson's target comes first, then a bottle, then a control of the
 * screen between levels, and the first search that finds a point ends the turn and restarts the
 * wait. The static finders only turn objects of the world into screen points and give nothing when
 * there is no target, so they can be used without a player component.
 */
#include "tools/AutoPlayer.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/ButtonOperation.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Player.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/tutorial/SkipTutorialHint.h"
#include "game/tutorial/TutorialStage.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UIWinScreen.h"
#include "tools/GreedyTapper.h"

namespace tools {

ENGINE_REGISTER_COMPONENT(AutoPlayer)

namespace {

// An object without a rect transform, or inactive in the hierarchy, has no centre. Corners 0 and 2
// are opposite, so their mean is the middle: (100, 40) and (300, 120) give (200, 80).
std::optional<glm::vec2> CentreOf(const engine::Object& object) {
  auto* rect = engine::RectTransform::Of(object);
  if (!rect || !object.ActiveInHierarchy()) return std::nullopt;
  const auto corners = rect->WorldCorners();
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

}  // namespace

std::optional<glm::vec2> AutoPlayer::BottlePoint(engine::World& world, const game::Bottle& bottle) {
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return std::nullopt;
  // The aim is 0.6 world units above the bottle's origin, not at the origin itself.
  const glm::vec3 screen =
      camera->WorldToScreenPoint(bottle.GetTransform().Position() + glm::vec3(0, 0.6f, 0));
  // A point level with the camera or behind it still projects to some x and y, so the depth has to
  // be tested before they are used.
  if (screen.z <= 0) return std::nullopt;
  return glm::vec2(screen.x, screen.y);
}

void AutoPlayer::Update() {
  // Unscaled time keeps the tapping pace when the game slows or stops its clock. The wait goes on
  // below zero while there is nothing to tap.
  _wait -= GetWorld().GetTime().UnscaledDeltaTime();
  game::GameManager* manager = game::GameManager::Instance();
  game::Level* level = manager ? manager->CurLevel() : nullptr;
  const std::string frame = std::to_string(GetWorld().GetTime().FrameCount());
  // A level is remembered only once it is active, so one seen earlier is still announced on the
  // frame it becomes active, and not again on the next.
  if (level && level != _announced.Get() && level->LevelActive()) {
    _announced = level;
    engine::Log::Info("autoplay: frame " + frame + " level " + level->GetObject().Name());
  }
  // `_state` begins as Start, so an interface already in Start is neither logged nor given the
  // settling wait.
  if (const game::UIManager* ui = game::UIManager::Instance(); ui && ui->CurrentState() != _state) {
    _state = ui->CurrentState();
    // The larger value wins, so a longer wait already running is not cut short: with the defaults,
    // 0.1 s left becomes 0.5 s.
    _wait = std::max(_wait, _settle);  // a person looks at a new screen before tapping
    const auto names = engine::EnumNames<game::UIState>::Get();
    engine::Log::Info("autoplay: frame " + frame + " ui " +
                      std::string(names[static_cast<size_t>(_state)]));
  }
  if (_wait > 0) return;
  // The short circuit allows at most one tap a frame. When nothing is found the wait is left as it
  // is, and the search runs again next frame.
  if (TapTutorial() || (level && TapBottle(*level)) || TapControl()) _wait = _interval;
}

bool AutoPlayer::TapTutorial() {
  const auto point = TutorialPoint(GetWorld());
  if (point) TapScreen(*point);
  return point.has_value();
}

std::optional<glm::vec2> AutoPlayer::TutorialPoint(engine::World& world) {
  const auto centre = [](engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
  };
  // A lesson pointing at a control (a booster's button) wants it pressed.
  for (game::TutorialStage* stage : world.FindObjectsOfType<game::TutorialStage>()) {
    engine::Object* target = stage->SnapHandTarget();
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !target->ActiveInHierarchy()) continue;
    return centre(*rect);
  }
  for (engine::ButtonOperation* b : world.FindObjectsOfType<engine::ButtonOperation>()) {
    auto* rect = b->GetComponent<engine::RectTransform>();
    if (!rect || b->Operation() != "ProgressStage" || !b->GetObject().ActiveInHierarchy()) continue;
    return centre(*rect);
  }
  // The skip area comes last, so a lesson that offers something to press is played rather than
  // skipped.
  for (game::SkipTutorialHint* skip : world.FindObjectsOfType<game::SkipTutorialHint>()) {
    auto* rect = skip->GetComponent<engine::RectTransform>();
    if (!rect || !skip->GetObject().ActiveInHierarchy()) continue;
    return centre(*rect);
  }
  return std::nullopt;
}

bool AutoPlayer::TapBottle(game::Level& level) {
  game::Player* player = game::Player::Instance();
  if (!player || !player->ControlsActive() || !level.LevelActive()) return false;
  game::BaseTray* tray = level.BaseTray();
  game::TapesLine* line = level.TapesLine();
  // With no cell to take a bottle nothing is tapped, and returning false lets Update go on to
  // TapControl.
  if (!tray || !line || !tray->GetCellToPreoccupy()) return false;
  game::Bottle* bottle = GreedyTapper::NextBottle(*tray, *line);
  const auto point = bottle ? BottlePoint(GetWorld(), *bottle) : std::nullopt;
  if (point) TapScreen(*point);
  return point.has_value();
}

std::optional<glm::vec2> AutoPlayer::ControlPoint(engine::World& world,
                                                  std::string_view operation) {
  for (engine::ButtonOperation* b : world.FindObjectsOfType<engine::ButtonOperation>()) {
    auto* rect = b->GetComponent<engine::RectTransform>();
    if (b->Operation() != operation || !rect) continue;
    const auto corners = rect->WorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
  }
  return std::nullopt;
}

std::optional<glm::vec2> AutoPlayer::EndScreenControlPoint(engine::World& world) {
  if (const game::UIWinScreen* win = game::UIWinScreen::Instance()) {
    if (win->ContinueButton()) {
      // A continue button that is inactive gives no point, and the search falls through to the
      // lose screens.
      if (auto point = CentreOf(win->ContinueButton()->GetObject())) return point;
    }
  }
  for (game::UILoseScreen* lose : world.FindObjectsOfType<game::UILoseScreen>()) {
    if (!lose->RetryButton()) continue;
    if (auto point = CentreOf(lose->RetryButton()->GetObject())) return point;
  }
  return std::nullopt;
}

std::optional<glm::vec2> AutoPlayer::ScreenControlPoint(engine::World& world) {
  const game::UIManager* ui = game::UIManager::Instance();
  if (!ui) return std::nullopt;
  switch (ui->CurrentState()) {
    case game::UIState::Start:
      return ControlPoint(world, "OnStartGameClick");
    case game::UIState::Finish:
    case game::UIState::Lose:
      return EndScreenControlPoint(world);
    default:
      return std::nullopt;
  }
}

bool AutoPlayer::TapControl() {
  const auto point = ScreenControlPoint(GetWorld());
  if (point) TapScreen(*point);
  return point.has_value();
}

void AutoPlayer::TapScreen(glm::vec2 point) {
  engine::Input& input = GetWorld().GetInput();
  // The press must be queued before the release for the pair to make a tap.
  input.QueuePointerDown(point);
  input.QueuePointerUp(point);
}

}  // namespace tools
