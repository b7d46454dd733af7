/*
 * Presents the reward of a won level and turns it into a flight of coins. Show fills the texts and
 * reveals the button after a delay; the first click starts the sequence built by SpawnCoins, and
 * its completion triggers the hide animation. OnEndHideAnim then switches the screen off and hands
 * over to the UI manager. _buttonClicked, _listCoins and the sequence belong to one flight, and
 * StopFlight resets them together, whether the screen leaves by Hide or by the end of its
 * animation.
 */
#include "game/ui/UIWinScreen.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/TransformExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/services/PlayerPrefsManager.h"
#include "game/ui/CounterEffects.h"
#include "game/ui/UICoins.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIWinScreen)
ENGINE_REGISTER_OPERATION(UIWinScreen, OnEndHideAnim)

namespace {

// The won level's reward as the game manager saved it (a bonus or boss level pays more).
int Reward() {
  // Both the button text and the number of coins come from here, so they match as long as the
  // manager's reward stays the same between Show and the click. Without a manager the common
  // level's amount is used.
  if (const GameManager* manager = GameManager::Instance()) return manager->CurLevelReward();
  return SettingsFacade::Instance().GameSettings().CoinsFor(LevelType::Common);
}

void PlayHaptic(engine::HapticTypes type) {
  if (HapticManager* haptics = HapticManager::Instance()) haptics->Play(type);
}

}  // namespace

void UIWinScreen::Visit(engine::Fields& f) {
  f("_animator", _animator);
  f("_btnCollect", _btnCollect);
  f("_btnCollectText", _btnCollectText);
  f("_coinsIcon", _coinsIcon);
  f("_levelsCounterFormat", _levelsCounterFormat);
  f("_levelsCounterText", _levelsCounterText);
  f("_canvas", _canvas);
  f("_coinTemplate", _coinTemplate);
  f("_coinNeedPos", _coinNeedPos);
  f("_incrementCoinsCounterSoundProfile", _incrementCoinsCounterSoundProfile);
}

void UIWinScreen::Awake() {
  RegisterInstance();
  if (_btnCollect) _btnCollect->OnClick.Subscribe(this, &UIWinScreen::OnBtnClick);
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &UIWinScreen::UpdateText);
}

void UIWinScreen::OnDestroy() {
  if (_btnCollect) _btnCollect->OnClick.Unsubscribe(this, &UIWinScreen::OnBtnClick);
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &UIWinScreen::UpdateText);
  UnregisterInstance();
}

engine::Animator* UIWinScreen::ButtonAnimator() const {
  return _btnCollect ? _btnCollect->GetObject().GetComponentInChildren<engine::Animator>()
                     : nullptr;
}

void UIWinScreen::Show() {
  UIElement::Show();
  if (_animator) _animator->SetTrigger("Show");
  const int reward = Reward();
  if (_btnCollectText) _btnCollectText->SetText(engine::Format("{0}", {reward}));
  UpdateText();
  // The button stays hidden until the delay has passed, so the player can't collect before then.
  if (_btnCollect) _btnCollect->GetObject().SetActive(false);
  const float delay = SettingsFacade::Instance().JuiceSettings().WinScreen().ContinueButtonDelay;
  CallAfter([this] { ShowContinueButton(); }, delay);
}

void UIWinScreen::UpdateText() {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (!_levelsCounterText || !prefs) return;
  // The count goes into the translation lookup as well as into the formatted text. A language
  // change runs this method again, so the text follows the new language.
  const int64_t count = prefs->CompleteLevelsCount();
  _levelsCounterText->SetText(
      engine::Format(GetWorld().L10n().Translate(_levelsCounterFormat, count), {count}));
}

void UIWinScreen::ShowContinueButton() {
  if (!_btnCollect) return;
  _btnCollect->GetObject().SetActive(true);
  if (engine::Animator* animator = ButtonAnimator()) animator->Play("Show", 0, 0);
}

void UIWinScreen::OnBtnClick() {
  // The flag stays set until StopFlight, so further taps during the flight can't spawn a second
  // set of coins.
  if (_buttonClicked) return;
  _buttonClicked = true;
  PlayHaptic(engine::HapticTypes::Selection);
  const auto& coins = SettingsFacade::Instance().JuiceSettings().WinScreen().CoinsConfiguration;
  engine::Ref<engine::Animator> animator = _animator;
  // The screen's own hide animation waits for the whole flight, while the button's starts at once.
  // The callback holds its own reference to the animator and checks it again when it runs.
  SpawnCoins(coins.SpawnDelay).OnComplete([animator] {
    if (animator) animator->SetTrigger("Hide");
  });
  if (engine::Animator* button = ButtonAnimator()) button->Play("Hide", 0, 0);
}

// Builds the whole flight up front: first the coins with their scatter points, then each coin's
// moves on a shared timeline, and last the sound and the cleanup. The delay shifts the complete
// timeline.
engine::Sequence UIWinScreen::SpawnCoins(float delay) {
  engine::World& world = GetWorld();
  const int n = Reward();
  const auto& config = SettingsFacade::Instance().JuiceSettings().WinScreen().CoinsConfiguration;
  _coinsToCounterSequence = world.System<engine::TweenSystem>().CreateSequence();
  _coinsToCounterSequence.SetTarget(this);
  _listCoins.clear();

  const glm::vec3 icon = _coinsIcon ? _coinsIcon->GetTransform().Position() : glm::vec3(0.0f);
  engine::Transform* parent = _canvas ? &_canvas->GetTransform() : &GetTransform();
  // One coin object stands for one unit of the reward, so a reward of 20 makes 20 coins. With no
  // template, or a reward of zero, the list stays empty.
  for (int i = 0; i < n && _coinTemplate; ++i) {
    engine::Object* coin = world.Instantiate(*_coinTemplate, parent);
    if (!coin) continue;
    const int a = config.XPositionRange.Random(world.GetRandom());
    const int b = config.YPositionRange.Random(world.GetRandom());
    // Coins wait at the icon with zero scale, and so unseen, until the callback at delay gives
    // them full size.
    coin->GetTransform().SetLocalScale(glm::vec3(0.0f));
    coin->GetTransform().SetPosition(icon);
    _listCoins.emplace_back(coin, icon + glm::vec3(a, b, 0));
  }

  const float t0 = config.MoveToInitDelay + delay;
  const glm::vec3 end = _coinNeedPos ? _coinNeedPos->GetTransform().Position() : icon;
  float firstArrival = std::numeric_limits<float>::max();
  for (const FlyCoin& flyCoin : _listCoins) {
    engine::Ref<engine::Object> coin = flyCoin.Coin;
    if (!coin) continue;
    engine::Transform& t = coin->GetTransform();
    const float d1 = config.MoveToInitDuration.Random(world.GetRandom());
    const float d2 = config.MoveToEndDuration.Random(world.GetRandom());
    // With delay 0.1, MoveToInitDelay 0.2, d1 0.3, MoveToEndDelay 0.4 and d2 0.5, the scatter
    // starts at 0.3, the flight to the counter at 1.0, and the coin arrives at 1.5. The random
    // durations make coins arrive at different times.
    const float arrive = t0 + d1 + config.MoveToEndDelay + d2;
    firstArrival = std::min(firstArrival, arrive);
    _coinsToCounterSequence.InsertCallback(delay, [coin] {
      if (coin) coin->GetTransform().SetLocalScale(glm::vec3(1.0f));
    });
    _coinsToCounterSequence.Insert(
        t0, TransformExtensions::PositionTo(t, icon, flyCoin.CustomInitPosition,
                                            config.MoveToInitCurve, d1));
    _coinsToCounterSequence.Insert(t0 + d1 + config.MoveToEndDelay,
                                   TransformExtensions::PositionTo(t, flyCoin.CustomInitPosition,
                                                                   end, config.MoveToEndCurve, d2));
    _coinsToCounterSequence.InsertCallback(arrive, [] {
      PlayHaptic(engine::HapticTypes::LightImpact);
      // Each arrival passes 1 to the counter, matching the one unit that a coin stands for.
      if (UICoins* counter = UICoins::Instance()) counter->ForceUpdateText(1);
    });
    _coinsToCounterSequence.Insert(arrive, CounterEffects::Punch(t, config.BounceOnReachEnd));
  }
  // The sound is queued once for the whole flight, at the earliest arrival. With no coins
  // firstArrival is still the largest float, so nothing may be queued at it.
  if (!_listCoins.empty()) {
    engine::Ref<engine::Object> self = &GetObject();
    const engine::AssetRef<SoundProfile> sound = _incrementCoinsCounterSoundProfile;
    _coinsToCounterSequence.InsertCallback(firstArrival, [self, sound] {
      if (AudioManager* audio = AudioManager::Instance(); audio && self)
        audio->Play(self.Get(), sound);
    });
  }
  // Duration() is read when this line runs, so the cleanup has to be inserted last; placed
  // earlier, it could destroy coins that still have moves or a punch to play. With no coins it is
  // the only entry.
  _coinsToCounterSequence.InsertCallback(_coinsToCounterSequence.Duration(),
                                         [this] { DestroyCoins(); });
  return _coinsToCounterSequence;
}

// The list keeps its entries after this, and StopFlight may come here again for the same coins, so
// each reference is checked before use.
void UIWinScreen::DestroyCoins() {
  for (const FlyCoin& coin : _listCoins) {
    if (coin.Coin) GetWorld().Destroy(coin.Coin.Get());
  }
}

void UIWinScreen::StopFlight() {
  _buttonClicked = false;
  // The sequence is killed before its coins are destroyed, so it isn't left moving objects that
  // are gone.
  if (_coinsToCounterSequence.IsActive()) _coinsToCounterSequence.Kill(false);
  DestroyCoins();
  _listCoins.clear();
}

void UIWinScreen::Hide() {
  UIElement::Hide();
  StopFlight();
}

void UIWinScreen::OnEndHideAnim() {
  GetObject().SetActive(false);
  // The flight state is reset before the UI manager is told, so the click flag is already clear if
  // the manager's reaction brings the screen up again.
  StopFlight();
  if (UIManager* ui = UIManager::Instance()) ui->OnEndScreenBtnClick();
}

}  // namespace game
