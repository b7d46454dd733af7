/*
 * Runs one overlay stage of the lesson. TriggerStageActivation stores the tutorial's callback,
 * prepares the booster button when the stage teaches one, and calls ActivateStage at once or after
 * a delay. ActivateStage shows the mask, hand and hint and places them; while the stage is shown,
 * LateUpdate keeps the hand on a world target and the hint in the tallest free band of the screen.
 * ProgressStage gives control back through the callback, and the tutorial hides the stage through
 * UpdateVisible.
 */
#include "game/tutorial/TutorialStage.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/board/Bottle.h"
#include "game/board/Player.h"
#include "game/boosters/UIGameBoosters.h"
#include "game/common/ActionExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/LevelFraming.h"
#include "game/services/BoosterUses.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TutorialStage)
ENGINE_REGISTER_OPERATION(TutorialStage, ProgressStage)

void TutorialStage::Visit(engine::Fields& f) {
  f("_stageHand", _stageHand);
  f("_cutOutMask", _cutOutMask);
  f("_cutoutParent", _cutoutParent);
  f("_hintParent", _hintParent);
  f("_disableCutoutMask", _disableCutoutMask);
  f("_disableHand", _disableHand);
  f("_disableHintText", _disableHintText);
  f("_snapHandTarget", _snapHandTarget);
  f("_stageDelay", _stageDelay);
  f("_blockControls", _blockControls);
  f("_unlockControlsWithDelay", _unlockControlsWithDelay);
  f("_enableControlsDelay", _enableControlsDelay);
  f("_booster", _booster);
  f("_boosterType", _boosterType);
  f("_customTapZoneEnabled", _customTapZoneEnabled);
  f("_tapZoneTargetIndex", _tapZoneTargetIndex);
  f("_customTapZone", _customTapZone);
}

void TutorialStage::TriggerStageActivation(std::function<void()> progressAction) {
  _progressAction = std::move(progressAction);
  if (_booster) {
    if (UIGameBoosters* bar = UIGameBoosters::Instance()) {
      // Subscribes once even if the stage is triggered again; a second pair of handlers would also
      // overwrite the tokens OnDestroy needs.
      if (!_boosterBar) {
        // Through a weak reference: a stage that never showed gets no OnDestroy to unhook.
        _boosterBar = bar;
        engine::Ref<TutorialStage> self = this;
        const auto progress = [self] {
          if (self) self->ProgressStage();
        };
        _boosterTokens[0] = bar->BoosterUsedEvent.Subscribe(progress);
        _boosterTokens[1] = bar->BoosterSelectedEvent.Subscribe(progress);
      }
      UIBoosterButton* button = nullptr;
      for (const auto& b : bar->Buttons()) {
        // The first button of the type wins; later matches are ignored.
        if (b && b->BoosterType() == _boosterType && !button) button = b.Get();
      }
      if (button) _snapHandTarget = &button->GetObject();
      // Granted before the button refreshes its count below, so the number shown includes the free
      // use.
      AddExtraBoosterUseForTutorial();
      if (button) {
        // In a tutorial level the bar leaves its buttons as authored, without their
        // booster's record, so the count would have nothing to show.
        const auto& records = SettingsFacade::Instance().BoostersCollection().BoostersData();
        // Booster types count from 1 and records from 0, so type 1 uses record 0. A type of 0
        // would wrap to a huge index and fail the size test on the next line.
        const size_t entry = static_cast<size_t>(_boosterType) - 1;
        if (!button->Data() && entry < records.size()) button->UpdateBooster(records[entry]);
        button->UpdateBoosterUses();
        button->SetLocked(false, 0);
      }
    } else {
      AddExtraBoosterUseForTutorial();
    }
  }
  if (_stageDelay > 0) {
    CallAfter([this] { ActivateStage(); }, _stageDelay);
  } else {
    ActivateStage();
  }
}

void TutorialStage::AddExtraBoosterUseForTutorial() {
  if (_boosterType == game::BoosterType::None) return;
  const size_t entry = static_cast<size_t>(_boosterType) - 1;
  const auto& data = SettingsFacade::Instance().BoostersCollection().BoostersData();
  if (entry >= data.size() || !data[entry]) return;
  // Only a player who has not stocked up gets the free use.
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (!prefs) return;
  const int uses = BoosterUses::Get(*prefs, _boosterType);
  // With an InitAmount of 2, a player holding 2 uses gets one more and a player holding 3 gets
  // none.
  if (uses <= data[entry]->InitAmount()) BoosterUses::Grant(*prefs, _boosterType, 1);
}

void TutorialStage::ActivateStage() {
  if (_customTapZoneEnabled && _customTapZone) {
    _customTapZone->GetObject().SetActive(true);
    // The index goes in first because Snap uses it to find the target's position.
    _customTapZone->Initialize(_tapZoneTargetIndex);
    _customTapZone->Snap();
  }
  // Shown before its parts are set, and the parts before the placing at the end: KeepHintClear
  // skips a hint that is not active in the hierarchy.
  UpdateVisible(true);
  if (_cutoutParent) _cutoutParent->GetObject().SetActive(!_disableCutoutMask);
  if (_stageHand) _stageHand->GetObject().SetActive(!_disableHand);
  if (_hintParent) _hintParent->GetObject().SetActive(!_disableHintText);
  if (_blockControls && Player::Instance()) Player::Instance()->UpdateControlsBlockByTutorial(true);
  if (_unlockControlsWithDelay) {
    CallAfter([this] { EnableControls(); }, _enableControlsDelay);
  } else {
    EnableControls();
  }
  PlaceOnTarget();
  KeepHintClear();
}

void TutorialStage::PlaceOnTarget() {
  if (!_snapHandTarget) return;
  // A UI target's position can be copied directly to the mask and hand, while a world target has
  // to be projected through the camera first.
  if (engine::RectTransform::Of(*_snapHandTarget)) {
    const glm::vec3 at = _snapHandTarget->GetTransform().Position();
    if (_cutOutMask) _cutOutMask->GetTransform().SetPosition(at);
    if (_stageHand) _stageHand->GetTransform().SetPosition(at);
    return;
  }
  // A world object: the hand goes where the game camera shows it; the cut-out stays.
  engine::Camera* camera = CameraController::Instance() ? CameraController::Instance()->Camera()
                                                        : engine::Camera::Main(GetWorld());
  if (!camera || !_stageHand) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(_snapHandTarget->GetTransform().Position());
  // Only the projected x and y place the hand; the projection's depth is dropped.
  _stageHand->GetTransform().SetPosition({screen.x, screen.y, 0.0f});
}

void TutorialStage::LateUpdate() {
  // The camera may still be settling on the level when the stage shows; a hand on a world
  // object keeps to it, and the hint keeps off the board.
  if (!_active) return;
  if (_snapHandTarget && !engine::RectTransform::Of(*_snapHandTarget)) PlaceOnTarget();
  KeepHintClear();
}

namespace {

struct Span {
  float lo, hi;
};

// The screen rectangle of a UI element and the elements hanging from it (the OK button).
Span RowsOf(const engine::RectTransform& hint) {
  // Starts inside out, so the first corner sets both ends.
  Span s{1e9f, -1e9f};
  auto add = [&s](const engine::RectTransform& r) {
    for (const glm::vec3& c : r.WorldCorners()) {
      s.lo = std::min(s.lo, c.y);
      s.hi = std::max(s.hi, c.y);
    }
  };
  add(hint);
  for (engine::Transform* child : hint.GetTransform().Children()) {
    // Hidden children take no room on screen. Only direct children are measured, not their
    // descendants.
    if (!child->GetObject().ActiveSelf()) continue;
    if (const engine::RectTransform* r = engine::RectTransform::Of(child->GetObject())) add(*r);
  }
  return s;
}

}  // namespace

// Grows the hint panel until its wrapped text fits. The text is laid out in pixels at the box's
// width with no height limit, converted to canvas units, and given the panel's padding. A block
// 120 pixels high at scale 2 with padding 20 needs 80 units: an authored height of 60 becomes 80,
// one of 100 stays.
void TutorialStage::FitHintToText() {
  engine::Transform* text = _hintParent->GetTransform().Find("Text");
  engine::TextLabel* label = text ? text->GetObject().GetComponent<engine::TextLabel>() : nullptr;
  engine::RectTransform* box = text ? engine::RectTransform::Of(text->GetObject()) : nullptr;
  if (!label || !box || !label->Wrapping() || label->Text().empty()) return;
  // Taken once, before the first resize, and negative until then. Reading it later would turn a
  // grown height into the minimum, and the panel could not shrink again for a shorter text.
  if (_authoredHintHeight < 0) _authoredHintHeight = _hintParent->SizeDelta().y;
  const auto corners = box->WorldCorners();
  const float width = box->Rect().width;
  if (width <= 0) return;
  const float scale = (corners[2].x - corners[0].x) / width;  // pixels per canvas unit
  if (scale <= 0) return;
  const auto& block = engine::LayOutLabel(GetWorld().System<engine::TextSystem>(), *label, width,
                                          std::numeric_limits<float>::infinity(), scale, 0.5f);
  // The text's box is the panel less its padding.
  const float padding = _hintParent->Rect().height - box->Rect().height;
  const float need = static_cast<float>(block.size.y) / scale + padding;
  const float height = std::max(_authoredHintHeight, std::ceil(need));
  // Changes under half a unit are ignored, so rounding does not resize the panel every frame.
  if (std::abs(height - _hintParent->SizeDelta().y) >= 0.5f)
    _hintParent->SetSizeDelta({_hintParent->SizeDelta().x, height});
}

// Moves the hint vertically out of the way of the lesson. It collects the rows of the screen taken
// by the board and the target, finds the tallest gap between them, and centres the hint there. The
// panel is fitted to its text first, because its height decides where it can go.
void TutorialStage::KeepHintClear() {
  if (!_hintParent || !_hintParent->GetObject().ActiveInHierarchy()) return;
  FitHintToText();
  GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->CurLevel() : nullptr;
  engine::Camera* camera = CameraController::Instance() ? CameraController::Instance()->Camera()
                                                        : engine::Camera::Main(GetWorld());
  if (!level || !camera) return;
  // What the lesson is about: the bottles, the tray and the tapes as the camera shows
  // them, and the control the hand points at.
  std::vector<Span> taken;
  auto cover = [&](const engine::Object& o) {
    if (!o.ActiveInHierarchy()) return;
    Span rows{1e9f, -1e9f};
    for (const glm::vec3& corner : PlayfieldCorners(o)) {
      const float y = camera->WorldToScreenPoint(corner).y;
      rows.lo = std::min(rows.lo, y);
      rows.hi = std::max(rows.hi, y);
    }
    // Drops objects that gave no corners, whose span is still inside out, and those with no height
    // on screen.
    if (rows.lo < rows.hi) taken.push_back(rows);
  };
  for (const Bottle* b : level->GetObject().GetComponentsInChildren<Bottle>()) {
    cover(b->GetObject());
  }
  if (level->BaseTray()) cover(level->BaseTray()->GetObject());
  if (level->TapesLine()) {
    for (const auto& tape : level->TapesLine()->Queue()) {
      // A queued tape whose renderer is off is not visible and so blocks nothing.
      if (tape && tape->Renderer() && tape->Renderer()->IsActiveAndEnabled()) {
        cover(tape->GetObject());
      }
    }
  }
  if (_snapHandTarget) {
    if (const engine::RectTransform* target = engine::RectTransform::Of(*_snapHandTarget)) {
      taken.push_back(RowsOf(*target));
    }
  }
  // The tallest band of rows left free, a small margin in from the screen's edges.
  const float height = static_cast<float>(GetWorld().System<engine::Screen>().Height());
  const float margin = 0.01f * height;
  // Sorting by lower edge lets one upward pass find every gap.
  std::sort(taken.begin(), taken.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
  // The negative height means "no gap yet"; if none turns up, the check after the loop leaves the
  // hint where it is.
  Span best{0, -1};
  float from = margin;
  // Take a height of 1000, a margin of 10 and spans 200-400 and 300-700. The first gap is 10-200,
  // 190 high; the second span starts below 400 and adds none; the rest, 700-990, is 290 high and
  // wins, putting the centre at 845.
  for (const Span& t : taken) {
    if (t.lo - from > best.hi - best.lo) best = {from, t.lo};
    // The maximum matters when a short span ends inside a taller one: the covered edge must not
    // move back down.
    from = std::max(from, t.hi);
  }
  if (height - margin - from > best.hi - best.lo) best = {from, height - margin};
  if (best.hi <= best.lo) return;
  const Span hint = RowsOf(*_hintParent);
  // Centred in the band, and on the screen when the band is too low for it.
  const float half = (hint.hi - hint.lo) / 2;
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow. A hint 1200 high on a 1000 screen has limits 610 and 390; both become 610.
  const float centre = std::clamp((best.lo + best.hi) / 2, margin + half,
                                  std::max(margin + half, height - margin - half));
  const float shift = centre - (hint.lo + hint.hi) / 2;
  // This runs every frame, so shifts under half a pixel are skipped to keep the hint from
  // trembling.
  if (std::abs(shift) < 0.5f) return;
  engine::Transform& t = _hintParent->GetTransform();
  t.SetPosition(t.Position() + glm::vec3(0, shift, 0));
}

void TutorialStage::EnableControls() {
  if (Player::Instance()) Player::Instance()->UnlockInputs();
}

void TutorialStage::ProgressStage() {
  if (_blockControls && !_unlockControlsWithDelay && Player::Instance()) {
    Player::Instance()->UpdateControlsBlockByTutorial(false);
  }
  // The callback is moved out and cleared before it runs, because it may trigger this stage again
  // and store a new one. It also means that a booster's selected and used events together advance
  // the tutorial only once.
  auto action = std::move(_progressAction);
  _progressAction = nullptr;
  ActionExtensions::SafeInvoke(action);
}

void TutorialStage::UpdateVisible(bool visible) {
  // LateUpdate checks this flag, so a hidden stage stops placing its hand and hint.
  _active = visible;
  GetObject().SetActive(visible);
}

void TutorialStage::OnDestroy() {
  // The cast gives null when the stage never subscribed or the bar is already gone, and then there
  // is nothing to unhook.
  if (auto* bar = dynamic_cast<UIGameBoosters*>(_boosterBar.Get())) {
    bar->BoosterUsedEvent.Unsubscribe(_boosterTokens[0]);
    bar->BoosterSelectedEvent.Unsubscribe(_boosterTokens[1]);
  }
}

}  // namespace game
