#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/board/TapRay.h"
#include "game/boosters/BoosterPopup.h"
#include "game/boosters/NonPlayableObjectAlert.h"
#include "game/boosters/UIBoosterButton.h"
#include "game/common/ActionExtensions.h"
#include "game/data/BoosterData.h"
#include "game/data/BoosterType.h"
#include "game/data/BoosterTypeToData.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTimer.h"
#include "game/services/AudioManager.h"
#include "game/services/BoosterUses.h"
#include "game/services/HapticManager.h"
#include "game/services/PlayerPrefsManager.h"
#include "game/ui/TweenAnimatedUIElement.h"
#include "game/ui/UICoins.h"

namespace game {

// The booster bar: locks the buttons by level when shown, selects a booster when its
// button is pressed, waits for a tap on a target of kind T when the booster needs one,
// and charges a saved use, or coins when none is left. What a booster does is the
// concrete bar's.
template <class T>
class UIBoosters : public TweenAnimatedUIElement {
 public:
  // After a use has been paid for.
  engine::Event<> BoosterUsedEvent;
  // When a booster becomes selected.
  engine::Event<> BoosterSelectedEvent;

  BoosterType SelectedBooster = BoosterType::None;

  bool HintVisible() const { return _hintVisible; }
  BoosterPopup* Popup() const { return _boosterPopup.Get(); }
  NonPlayableObjectAlert* Alert() const { return _nonPlayableObjectAlert.Get(); }
  const std::vector<engine::Ref<UIBoosterButton>>& Buttons() const { return _boosterButtons; }

  // The bar keeps watching for taps while a pop-up has it step aside.
  bool SetActiveOnAlts() const override { return false; }

  void Show() override {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    const int level = prefs ? prefs->LevelIndex() : 0;
    if (level < SettingsFacade::Instance().GameSettings().BoostersStartLevel() - 1) return;
    const GameManager* manager = GameManager::Instance();
    const LevelsContainer* levels = manager ? manager->LevelsContainer() : nullptr;
    const int tutorials = LevelsContainer::TutorialCount(levels);
    for (const BoosterTypeToData& record : _boostersData) {
      UIBoosterButton& button = ButtonForType(record.BoosterType);
      // Tutorial levels keep the buttons where they are authored, but a button left open
      // and without its record there would fire a booster the player has not reached,
      // with no count on it. A lesson opens its own booster once its stage begins.
      if (level >= tutorials && _spreadLayout) {
        button.GetTransform().SetParent(&_spreadLayout->GetTransform(), false);
      }
      const int unlockIndex = record.BoosterData ? record.BoosterData->UnlockLevelIndex() : 0;
      button.SetLocked(unlockIndex > level, unlockIndex + 1);
      button.UpdateBooster(record.BoosterData);
    }
    TweenAnimatedUIElement::Show();
  }

  // Leaving the level's state (a win, a loss): the hint and the alert go with the bar, at
  // once, without bringing back the panels the hint had put aside. The selection stays,
  // as it does when time runs out.
  void Hide() override {
    if (_hintVisible && _boosterPopup) _boosterPopup->HideInstantly();
    SetHintVisible(false);
    if (_nonPlayableObjectAlert) _nonPlayableObjectAlert->Hide();
    TweenAnimatedUIElement::Hide();
  }

  // Called by the coin counter whenever it shows a new count.
  void UpdateBoostersAmounts() {
    for (auto& button : _boosterButtons) {
      if (button) button->UpdateBoosterUses();
    }
  }

  UIBoosterButton& ButtonForType(BoosterType type) const {
    for (const auto& button : _boosterButtons) {
      if (button && button->BoosterType() == type) return *button;
    }
    throw std::out_of_range("no booster button for " + std::string(BoosterTypeName(type)) + " on " +
                            GetObject().Name());
  }
  const BoosterData& DataForType(BoosterType type) const { return *RecordFor(type); }

  // Bound to the main buttons.
  void SelectBooster1() { SelectBooster(BoosterType::Booster_1); }
  void SelectBooster2() { SelectBooster(BoosterType::Booster_2); }
  void SelectBooster3() { SelectBooster(BoosterType::Booster_3); }

  // One more saved use, with the button's grant animation; the count shows at its next
  // refresh.
  void AddBooster(BoosterType type) {
    if (type == BoosterType::None) return;
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) {
      BoosterUses::Grant(*prefs, type, 1);
    }
    if (auto* player = ButtonForType(type).template GetComponent<engine::ClipPlayer>()) {
      player->Play();
    }
  }

  void ResetBoosters(bool closeByUsingBooster) {
    if (const Level* level = CurrentLevel(); level && level->LevelType() == LevelType::Tutorial) {
      return;
    }
    DropSelection(!closeByUsingBooster);
  }
  // Whatever the level: nothing selected, no hint, no alert.
  void DropSelection(bool closeWithSound) {
    SelectedBooster = BoosterType::None;
    HideHint(closeWithSound);
    if (_nonPlayableObjectAlert) _nonPlayableObjectAlert->Hide();
  }

  void UseBooster1(T* target) { UseChargedAfter(BoosterType::Booster_1, target); }
  void UseBooster2(T* target) { UseChargedAfter(BoosterType::Booster_2, target); }
  // Paid before it fires, and it cannot fail.
  void UseBooster3(T* target) {
    const BoosterData& data = DataForType(BoosterType::Booster_3);
    if (data.RequiresClickedObject() && !ValidateClickedObject(target)) return;
    DropSelection(false);
    if (!Pay(BoosterType::Booster_3, data)) return;
    ButtonForType(BoosterType::Booster_3).UpdateBoosterUses();
    ActionExtensions::SafeInvoke(BoosterUsedEvent);
    ExecuteBooster3Logic(target);
  }

  // What the pointer is over: a T on the collider hit itself, or null.
  T* GetClickedObject() {
    const glm::vec2 at = this->GetWorld().GetInput().MousePosition();
    auto hit = TapRay::Cast(this->GetWorld(), at, engine::LayerMask::Everything);
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->GetObject().template GetComponent<T>();
  }

  void ShowPopup() {
    const BoosterData& data = DataForType(SelectedBooster);
    if (!data.RequiresPopup() || !_boosterPopup) return;
    _boosterPopup->Initialize(RecordFor(SelectedBooster));
    _boosterPopup->Show();
    SetHintVisible(true);
  }
  void HideHint(bool closeWithSound) {
    if (!_hintVisible) return;
    SetHintVisible(false);
    if (_boosterPopup) _boosterPopup->Hide();
    if (closeWithSound) {
      if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(&this->GetObject(),
                    SettingsFacade::Instance().JuiceSettings().InteractionSounds().ClosePopupSound);
      }
    }
  }
  // Time ran out: the hint closes, the selection stays.
  void OnLose() {
    if (_boosterPopup) _boosterPopup->Hide();
  }

  void Visit(engine::Fields& f) override {
    TweenAnimatedUIElement::Visit(f);
    f("_boosterButtons", _boosterButtons);
    f("_boostersData", _boostersData);
    f("_spreadLayout", _spreadLayout);
    f("_boosterPopup", _boosterPopup);
    f("_nonPlayableObjectAlert", _nonPlayableObjectAlert);
  }

  // Every booster needs its button and its definition; a gap fails at the first press.
  void CheckContent(const ContentReport& report) const override {
    for (BoosterType type :
         {BoosterType::Booster_1, BoosterType::Booster_2, BoosterType::Booster_3}) {
      const std::string name(BoosterTypeName(type));
      bool button = false, record = false;
      for (const auto& b : _boosterButtons) button = button || (b && b->BoosterType() == type);
      for (const auto& r : _boostersData) {
        record = record || (r.BoosterType == type && r.BoosterData);
      }
      if (!button) report("_boosterButtons", "expected a button for " + name);
      if (!record) report("_boostersData", "expected a definition for " + name);
    }
  }

 protected:
  virtual bool ValidateClickedObject(T* target) = 0;
  virtual bool ExecuteBooster1Logic(T* target) = 0;
  virtual bool ExecuteBooster2Logic(T* target) = 0;
  virtual void ExecuteBooster3Logic(T* target) = 0;
  virtual void OnVirtualAwake() {}
  virtual void OnVirtualDestroy() {}

  static Level* CurrentLevel() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CurLevel() : nullptr;
  }

  void Awake() override {
    if (_boosterPopup) _boosterPopup->HideInstantly();
    OnVirtualAwake();
  }
  void Start() override {
    _gameTimer = GameTimer::Instance();
    if (_gameTimer) _gameTimer->NoTimeLeftEvent.Subscribe(this, &UIBoosters::OnLose);
  }
  void OnDestroy() override {
    if (_gameTimer) _gameTimer->NoTimeLeftEvent.Unsubscribe(this, &UIBoosters::OnLose);
    OnVirtualDestroy();
  }
  void Update() override {
    if (SelectedBooster == BoosterType::None) return;
    if (!this->GetWorld().GetInput().GetMouseButtonDown(0)) return;
    // A press on the interface (the button that just selected, the open hint) is not a
    // tap on the board.
    const auto* pointer = this->GetWorld().template FindSystem<engine::PointerEvents>();
    if (pointer && pointer->IsPointerOverUI()) return;
    T* target = GetClickedObject();
    if (!target) {
      ResetBoosters(false);
      return;
    }
    switch (SelectedBooster) {
      case BoosterType::Booster_1:
        UseBooster1(target);
        break;
      case BoosterType::Booster_2:
        UseBooster2(target);
        break;
      case BoosterType::Booster_3:
        UseBooster3(target);
        break;
      case BoosterType::None:
        break;
    }
  }

 private:
  const engine::AssetRef<BoosterData>& RecordFor(BoosterType type) const {
    for (const BoosterTypeToData& record : _boostersData) {
      if (record.BoosterType == type && record.BoosterData) return record.BoosterData;
    }
    throw std::out_of_range("no booster definition for " + std::string(BoosterTypeName(type)) +
                            " on " + GetObject().Name());
  }

  void SelectBooster(BoosterType type) {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->PlayButtonTap();
    if (const Level* level = CurrentLevel(); level && level->Complete()) return;
    if (SelectedBooster == type) return;
    // Whatever reaches the operation, a locked or unpayable booster is not picked.
    if (!ButtonForType(type).Usable()) return;
    ResetBoosters(false);
    SelectedBooster = type;
    ShowPopup();
    ActionExtensions::SafeInvoke(BoosterSelectedEvent);
    switch (type) {
      case BoosterType::Booster_1:
        UseBooster1(nullptr);
        break;
      case BoosterType::Booster_2:
        UseBooster2(nullptr);
        break;
      case BoosterType::Booster_3:
        UseBooster3(nullptr);
        break;
      case BoosterType::None:
        break;
    }
  }

  // Booster_1 and Booster_2: charged only once their effect took place. Once tried, a
  // booster lets go in every level, lessons included: a press is used at most once, and
  // the next tap on the board is the player's again.
  void UseChargedAfter(BoosterType type, T* target) {
    const BoosterData& data = DataForType(type);
    if (data.RequiresClickedObject() && !ValidateClickedObject(target)) return;
    DropSelection(false);
    if (!CanPay(type, data)) return;
    const bool done = type == BoosterType::Booster_1 ? ExecuteBooster1Logic(target)
                                                     : ExecuteBooster2Logic(target);
    if (!done) {
      // Nothing to do: the player hears why instead of nothing at all.
      const std::string notice = data.AlertText(this->GetWorld().L10n());
      if (_nonPlayableObjectAlert && !notice.empty()) _nonPlayableObjectAlert->Show(notice);
      return;
    }
    Pay(type, data);
    ButtonForType(type).UpdateBoosterUses();
    ActionExtensions::SafeInvoke(BoosterUsedEvent);
  }

  bool CanPay(BoosterType type, const BoosterData& data) const {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    return prefs && (BoosterUses::Get(*prefs, type) > 0 || prefs->CanAfford(data.PurchasePrice()));
  }
  // A saved use when there is one, else the price; false, charging nothing, when neither
  // is there (the coins may have gone while a booster waited for its target).
  bool Pay(BoosterType type, const BoosterData& data) {
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    if (!prefs) return false;
    const int uses = BoosterUses::Get(*prefs, type);
    if (uses > 0) {
      BoosterUses::Set(*prefs, type, uses - 1);
      return true;
    }
    if (!prefs->TrySpendCoins(data.PurchasePrice())) return false;
    if (UICoins* coins = UICoins::Instance()) coins->UpdateText();
    return true;
  }
  // The level's clock waits while the hint covers the board, as under the settings window.
  void SetHintVisible(bool visible) {
    _hintVisible = visible;
    if (GameTimer* timer = GameTimer::Instance()) timer->SetPaused(visible);
  }

  std::vector<engine::Ref<UIBoosterButton>> _boosterButtons;
  std::vector<BoosterTypeToData> _boostersData;
  engine::Ref<engine::Object> _spreadLayout;
  engine::Ref<BoosterPopup> _boosterPopup;
  engine::Ref<NonPlayableObjectAlert> _nonPlayableObjectAlert;
  bool _hintVisible = false;
  engine::Ref<GameTimer> _gameTimer;
};

}  // namespace game
