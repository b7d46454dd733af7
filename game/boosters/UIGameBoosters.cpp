/*
 * Ties the booster bar to the current level: level events pick the tray to follow, tray fill
 * changes lock or open the first button, and the booster actions work on that level's tray and
 * tape line. The level reference stays set after the level ends, while the tray subscription lasts
 * until a finish, another start or the bar's destruction. The subscribed tray is remembered so
 * that the handler comes off the same tray it was put on.
 */
#include "game/boosters/UIGameBoosters.h"

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/TapesLine.h"
#include "game/common/IEnumerableExtensions.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIGameBoosters)
ENGINE_REGISTER_OPERATION(UIGameBoosters, SelectBooster1)
ENGINE_REGISTER_OPERATION(UIGameBoosters, SelectBooster2)
ENGINE_REGISTER_OPERATION(UIGameBoosters, SelectBooster3)

void UIGameBoosters::Visit(engine::Fields& f) {
  UIBoosters<BoosterClickTarget>::Visit(f);
  f("_myCg", _myCg);
  f("_boosterHammer", _boosterHammer);
}

void UIGameBoosters::OnVirtualAwake() {
  RegisterInstance();
  Level::LevelStartedEvent.Subscribe(this, &UIGameBoosters::OnLevelStartedEvent);
  Level::LevelFinishedEvent.Subscribe(this, &UIGameBoosters::OnLevelFinishedEvent);
  PlayerPrefsManager::CoinsChangedEvent.Subscribe(this, &UIGameBoosters::OnCoinsChanged);
}

void UIGameBoosters::OnVirtualDestroy() {
  Level::LevelStartedEvent.Unsubscribe(this, &UIGameBoosters::OnLevelStartedEvent);
  Level::LevelFinishedEvent.Unsubscribe(this, &UIGameBoosters::OnLevelFinishedEvent);
  PlayerPrefsManager::CoinsChangedEvent.Unsubscribe(this, &UIGameBoosters::OnCoinsChanged);
  if (_subscribedTray) {
    _subscribedTray->FilledCellsUpdatedEvent.Unsubscribe(this,
                                                         &UIGameBoosters::OnFilledTrayCellsUpdated);
  }
  _subscribedTray.Reset();
  UnregisterInstance();
}

void UIGameBoosters::OnLevelStartedEvent(Level* level) {
  // Tray() reads _level, so it has to be set before LevelStarted() looks for the tray.
  _level = level;
  LevelStarted();
}

void UIGameBoosters::OnLevelFinishedEvent(Level* level) {
  // An end reported by a level other than the current one must not cut the bar off from the tray
  // in play.
  if (_level.Get() != level) return;
  LevelFinished();
}

void UIGameBoosters::LevelStarted() {
  BaseTray* tray = Tray();
  if (!tray) return;
  // A second start without a finish would otherwise leave the handler on the old tray, or put it
  // twice on the same one.
  if (_subscribedTray) LevelFinished();
  // A booster left waiting by the last level (kept through a loss) would fire on this
  // board's first tap.
  DropSelection(false);
  tray->FilledCellsUpdatedEvent.Subscribe(this, &UIGameBoosters::OnFilledTrayCellsUpdated);
  _subscribedTray = tray;
  UIBoosterButton& first = ButtonForType(BoosterType::Booster_1);
  first.UpdateOutsideLock(false);
  first.UpdateBoosterUses();
  UIBoosterButton& third = ButtonForType(BoosterType::Booster_3);
  third.SetUsesForLevel(tray->LockedCellsAmount());
  third.UpdateBoosterUses();
}

void UIGameBoosters::LevelFinished() {
  if (_subscribedTray) {
    _subscribedTray->FilledCellsUpdatedEvent.Unsubscribe(this,
                                                         &UIGameBoosters::OnFilledTrayCellsUpdated);
  }
  _subscribedTray.Reset();
}

void UIGameBoosters::OnFilledTrayCellsUpdated(int filledAmount) {
  const BaseTray* tray = Tray();
  if (!tray) return;
  UIBoosterButton& first = ButtonForType(BoosterType::Booster_1);
  // With 5 usable cells the button locks at 5 filled and opens again at 4.
  first.UpdateOutsideLock(filledAmount == tray->UnlockedCellsAmount());
  first.UpdateBoosterUses();
}

bool UIGameBoosters::ValidateClickedObject(BoosterClickTarget* target) {
  if (!target) return false;
  // Only a target that is not the playing area passes; the playing area is refused, with an alert
  // when the selected booster calls for one.
  if (!target->PlayingArea()) return true;
  const BoosterData& data = DataForType(SelectedBooster);
  if (data.RequiresPopup() && Alert()) Alert()->Show(data.AlertText(GetWorld().L10n()));
  return false;
}

bool UIGameBoosters::ExecuteBooster1Logic(BoosterClickTarget*) {
  BaseTray* tray = Tray();
  TapesLine* line = _level ? _level->TapesLine() : nullptr;
  if (!tray || !line) return false;
  // Every usable cell already holds or awaits a bottle, or the line is empty: nothing to
  // bring, and so nothing to charge.
  TrayCell* cell = tray->GetCellToPreoccupy();
  const Tape* head = line->PreviewTape();
  if (!cell || !head || !head->ColorData()) return false;
  // The cell and colour are fixed before the loop; platforms are tried in random order and the
  // first to accept ends the search.
  for (auto& platform :
       IEnumerableExtensions::Shuffle(line->BottlesPlatforms(), GetWorld().GetRandom())) {
    if (platform && platform->HasLeftBottles() &&
        platform->ForceBottleToTray(cell, head->ColorData())) {
      return true;
    }
  }
  return false;
}

bool UIGameBoosters::ExecuteBooster2Logic(BoosterClickTarget*) {
  BaseTray* tray = Tray();
  TapesLine* line = _level ? _level->TapesLine() : nullptr;
  if (!tray || !line) return false;
  TapesLine::ColorNeeds wanted = tray->FilledCellsColorsToLeftAmount();
  for (auto& platform : line->BottlesPlatforms()) {
    if (!platform) continue;
    // Tray entries come first, then platforms in list order, and repeats are not merged: 2 from
    // the tray, then 3 and 1 from two platforms, make a list of 6.
    for (const auto& need : platform->AvailableBottlesColorToLeftAmount()) wanted.push_back(need);
  }
  return line->ReorderTapes(wanted);
}

void UIGameBoosters::ExecuteBooster3Logic(BoosterClickTarget*) {
  UIBoosterButton& third = ButtonForType(BoosterType::Booster_3);
  third.OnBoosterUsed();
  third.UpdateBoosterUses();
  BaseTray* tray = Tray();
  if (!tray) return;
  // Has to come before the refresh below, which compares with the unlocked count: 5 filled of 5
  // locks the first booster, 5 of 6 does not.
  tray->UnlockCell();
  // The tray raises no fill change for a new cell, yet a full tray is full no more.
  OnFilledTrayCellsUpdated(static_cast<int>(tray->FilledCellsColorsToLeftAmount().size()));
}

engine::Sequence UIGameBoosters::MoveHammerAndDoDamage(const glm::vec3& targetPosition) {
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  engine::Sequence sequence = tweens.CreateSequence();
  BoosterHammer* hammer = _boosterHammer.Get();
  // Without a hammer the caller gets an empty sequence and the bar is never blocked.
  if (!hammer) return sequence;
  if (_myCg) _myCg->SetBlocksRaycasts(false);
  // The callbacks hold these references instead of this and test them when they run, since either
  // object may be gone by then.
  engine::Ref<engine::CanvasGroup> group = _myCg;
  engine::Ref<BoosterHammer> held = hammer;
  sequence.SetTarget(hammer);
  sequence.Append(
      hammer->MoveToPosition(targetPosition, BoosterHammer::BoosterHammerFadeState::Appear));
  sequence.AppendCallback([held] {
    if (!held) return;
    held->TriggerHit([] {
      if (HapticManager* haptics = HapticManager::Instance()) {
        haptics->Play(engine::HapticTypes::MediumImpact);
      }
    });
  });
  sequence.AppendInterval(hammer->HitDuration());
  // Presses are let through again before the return flight, so the bar does not wait for the
  // hammer to get home.
  sequence.AppendCallback([group] {
    if (group) group->SetBlocksRaycasts(true);
  });
  sequence.Append(hammer->MoveToInitPosition());
  return sequence;
}

void UIGameBoosters::GrantUses(BoosterType type, int amount) {
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  // With no preferences to save to, nothing is granted and the button is left as it was.
  if (!prefs || type == BoosterType::None) return;
  BoosterUses::Grant(*prefs, type, amount);
  ButtonForType(type).UpdateBoosterUses();
}

void UIGameBoosters::UnlockButton(BoosterType type) {
  if (type == BoosterType::None) return;
  UIBoosterButton& button = ButtonForType(type);
  button.SetLocked(false, 0);
  button.UpdateBoosterUses();
}

}  // namespace game
