/*
 * Drives a bottle from authoring to destruction through events and tween callbacks. Initialize
 * fills the authored fields, Awake derives the per-tape steps from the capacity, and Start
 * subscribes to the blockers. Move raises BottleTakenEvent, on which waiting bottles drop this one
 * from their lists. TieTape counts down _leftCapacity at once, and when the tape lands its
 * sequence calls Squeeze. The squeeze of a full bottle frees the tray cell and starts the
 * take-off, and OnTakeOffAnimationComplete then runs the stored action that destroys the object.
 */
#include "game/board/Bottle.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/Tape.h"
#include "game/board/TrayCell.h"
#include "game/data/SettingsFacade.h"
#include "game/services/InteractionFeedback.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Bottle)
ENGINE_REGISTER_OPERATION(Bottle, OnTakeOffAnimationComplete)

const int Bottle::TakeOffKeyHash = engine::Animator::StringToHash("takeOff");
const int Bottle::TakeOffIndexKeyHash = engine::Animator::StringToHash("takeOffIndex");

namespace {
const JuiceSettings& Juice() {
  return SettingsFacade::Instance().JuiceSettings();
}

// Accepts null, because a bottle or a renderer entry may have no spray container.
void DestroyChildren(engine::Object* container) {
  if (!container) return;
  for (engine::Transform* child : container->GetTransform().Children()) {
    container->GetWorld().Destroy(&child->GetObject());
  }
}
}  // namespace

// Members missing from this list, such as _leftCapacity, _initScale and _tapeToInitBlend, are
// run-time state that Awake, Start or later calls fill in.
void Bottle::Visit(engine::Fields& f) {
  f("_dependentOn", _dependentOn);
  f("_animator", _animator);
  f("_collider", _collider);
  f("_scalePivot", _scalePivot);
  f("_bottleTypeToRenderers", _bottleTypeToRenderers);
  f("_currentBottleTypeRenderer", _currentBottleTypeRenderer);
  f("_tapeRenderer", _tapeRenderer);
  f("_tapeBlends", _tapeBlends);
  f("_colorName", _colorName);
  f("_colorData", _colorData);
  f("_bottleType", _bottleType);
  f("_bottleData", _bottleData);
  // The lower bound of 1 matters: Awake divides by the capacity.
  f("_capacity", _capacity, engine::Range{1, BottleData::kMaxCapacity});
  f("_tapeDestinationLocation", _tapeDestinationLocation);
  f("_takeOffAnimationsAmount", _takeOffAnimationsAmount, engine::Range{1, 64});
  f("_exclamationMark", _exclamationMark);
  f("_bottleSquirtVfxContainer", _bottleSquirtVfxContainer);
  f("_blockerHalo", _blockerHalo);
}

namespace {
// True when following the bottles `b` waits for leads back to `start`.
bool WaitsFor(const Bottle& b, const Bottle* start, std::vector<const Bottle*>& seen) {
  for (const auto& d : b.DependentOn()) {
    const Bottle* next = d.Get();
    if (!next) continue;
    if (next == start) return true;
    // Without this check a loop that does not contain `start` would recurse forever. If A waits
    // for B, B for C and C for B, the walk from A meets B a second time, skips it and returns
    // false.
    if (std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
    seen.push_back(next);
    if (WaitsFor(*next, start, seen)) return true;
  }
  return false;
}
}  // namespace

// Compares the names and the capacity stored on the bottle with the assets they were copied from,
// and reports each mismatch separately. If the kind grows from 4 tapes to 5 after the bottle was
// authored, the capacity check reports "expected the kind's capacity 5, got 4".
void Bottle::CheckContent(const ContentReport& report) const {
  std::vector<const Bottle*> seen;
  if (WaitsFor(*this, this, seen)) {
    report("_dependentOn", "the bottle waits for itself, directly or through other bottles");
  }
  if (!_bottleData) {
    report("_bottleData", "a bottle needs its kind");
  } else if (_bottleData->BottleTypeName() != _bottleType) {
    report("_bottleType", "\"" + _bottleType + "\" is not the kind _bottleData names (\"" +
                              _bottleData->BottleTypeName() + "\")");
  }
  if (_bottleData && _capacity != _bottleData->Capacity()) {
    report("_capacity", "expected the kind's capacity " + std::to_string(_bottleData->Capacity()) +
                            ", got " + std::to_string(_capacity));
  }
  if (!_colorData) {
    report("_colorData", "a bottle needs a colour");
    // The remaining checks read through _colorData, so they cannot run without it.
    return;
  }
  if (_colorData->Name() != _colorName) {
    report("_colorName", "\"" + _colorName + "\" is not the colour _colorData names (\"" +
                             _colorData->Name() + "\")");
  }
  if (!_colorData->HasBottleType(_bottleType)) {
    report("_colorData", "colour \"" + _colorData->Name() +
                             "\" has no materials for bottle kind \"" + _bottleType + "\"");
  }
}

// Bottles without a separate pivot scale their own transform, so callers never deal with a null
// pivot.
engine::Transform& Bottle::ScalePivot() {
  return _scalePivot ? _scalePivot->GetTransform() : GetTransform();
}

// Everything here is derived from _capacity and the authored blend ranges, so Initialize has to
// come first for a new kind's capacity to take effect.
void Bottle::Awake() {
  _leftCapacity = _capacity;
  // The rest scale. Each bounce resets the pivot to it before starting.
  _initScale = ScalePivot().LocalScale();
  // Blend weight the body gains per tape: a capacity of 4 gives 25, so the fourth tape brings it
  // to 100.
  _bottleShrinkPerStep = 100.0f / static_cast<float>(_capacity);
  _tapeToInitBlend.clear();
  _tapeToShrinkPerStep.clear();
  for (auto& piece : _tapeBlends) {
    // Both vectors get one entry per piece, even for a piece without a renderer, so that Squeeze
    // can use the same index for all three lists.
    _tapeToInitBlend.push_back(piece.BlendRange.From);
    // A range from 100 to 20 with a capacity of 4 gives a step of 20.
    _tapeToShrinkPerStep.push_back((piece.BlendRange.From - piece.BlendRange.To) /
                                   static_cast<float>(_capacity));
    if (piece.Renderer) {
      piece.Renderer->SetEnabled(false);
      piece.Renderer->SetBlendShapeWeight(0, 100);
    }
  }
  for (auto& entry : _bottleTypeToRenderers) {
    if (entry.BottleSquirtVfxContainer) entry.BottleSquirtVfxContainer->SetActive(false);
  }
}

void Bottle::Start() {
  if (_exclamationMark) _exclamationMark->SetActive(false);
  if (_blockerHalo) _blockerHalo->SetActive(false);
  UpdateActive();
  // RemoveDependency shrinks _dependentOn during play, so this copy remembers whom the bottle
  // subscribed to and lets OnDestroy undo every subscription.
  _dependentOnInitially = _dependentOn;
  for (auto& blocker : _dependentOn) {
    if (blocker) blocker->BottleTakenEvent.Subscribe(this, &Bottle::RemoveDependency);
  }
}

void Bottle::OnDestroy() {
  for (auto& blocker : _dependentOnInitially) {
    // A blocker may have been destroyed before this bottle, which leaves its reference empty.
    if (blocker) blocker->BottleTakenEvent.Unsubscribe(this, &Bottle::RemoveDependency);
  }
}

void Bottle::Initialize(std::string_view color, std::string_view bottleType) {
  // Clears sprays left by an earlier call, so that setting up the same bottle again does not stack
  // a second one.
  DestroyChildren(_bottleSquirtVfxContainer.Get());
  for (auto& entry : _bottleTypeToRenderers) DestroyChildren(entry.BottleSquirtVfxContainer.Get());

  const auto& settings = SettingsFacade::Instance();
  const game::ColorData& colorData = settings.ColorDataCollection().DataByName(color);
  const game::BottleData& bottleData = settings.BottleDataCollection().DataByName(bottleType);
  // DataByName returns a plain reference while the fields hold asset references, so the loops look
  // up the collection entry that points to the same object.
  for (const auto& c : settings.ColorDataCollection().ColorDatas()) {
    if (c.Get() == &colorData) _colorData = c;
  }
  for (const auto& b : settings.BottleDataCollection().BottleDatas()) {
    if (b.Get() == &bottleData) _bottleData = b;
  }
  _colorName = color;
  _bottleType = bottleType;
  _capacity = bottleData.Capacity();

  if (_tapeRenderer) _tapeRenderer->SetSharedMaterial(colorData.TapeMaterial());
  for (auto& piece : _tapeBlends) {
    if (piece.Renderer) piece.Renderer->SetSharedMaterial(colorData.TapeMaterial());
  }
  for (auto& entry : _bottleTypeToRenderers) {
    if (!entry.Renderer) continue;
    const bool mine = entry.BottleType == bottleType;
    entry.Renderer->SetEnabled(mine);
    if (mine) {
      // The cast gives null for a renderer that is not skinned. UpdateActive then leaves the
      // material alone and Squeeze leaves out the body's blend.
      _currentBottleTypeRenderer = dynamic_cast<engine::SkinnedMeshRenderer*>(entry.Renderer.Get());
      // The colour's spray waits, switched off, in the container that take-off switches on.
      if (entry.BottleSquirtVfxContainer && colorData.SquirtVfx()) {
        GetWorld().Instantiate(*colorData.SquirtVfx(),
                               &entry.BottleSquirtVfxContainer->GetTransform());
      }
    }
  }
}

// Derives the lock state from the list alone and raises no event. The state is set before the
// early return, so it is right even when no material can be shown.
void Bottle::UpdateActive() {
  _isUnlocked = _dependentOn.empty();
  // A colour without this kind's materials is a content fault the build reported.
  if (!_currentBottleTypeRenderer || !_colorData || !_colorData->HasBottleType(_bottleType)) {
    return;
  }
  _currentBottleTypeRenderer->SetSharedMaterial(_isUnlocked
                                                    ? _colorData->ActiveMaterial(_bottleType)
                                                    : _colorData->InactiveMaterial(_bottleType));
}

// Unlocks the bottle without raising BottleUnlockedEvent. It must come before Move, because
// UpdateActive would set _isUnlocked back to true on a bottle that is already leaving.
void Bottle::ClearDependencies() {
  _dependentOn.clear();
  UpdateActive();
}

void Bottle::UpdateDependencies(Bottle* bottle) {
  _dependentOn.emplace_back(bottle);
  UpdateActive();
}

void Bottle::RemoveDependency(Bottle* bottle) {
  auto it = std::find_if(_dependentOn.begin(), _dependentOn.end(),
                         [bottle](const engine::Ref<Bottle>& b) { return b.Get() == bottle; });
  // Blockers stay subscribed after ClearDependencies, so a later take can find nothing to erase.
  // Returning here keeps a bottle already pulled off the platform from announcing that it is
  // unlocked.
  if (it == _dependentOn.end()) return;
  _dependentOn.erase(it);
  UpdateActive();
  // Raised after UpdateActive, so listeners already see IsUnlocked as true. Of three blockers,
  // only the last one taken gets here with an empty list.
  if (_dependentOn.empty()) BottleUnlockedEvent.Invoke(this);
}

void Bottle::LockedShake() {
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  engine::Transform& pivot = ScalePivot();
  // Repeated taps would otherwise start a new punch from a half-bounced scale, and the bottle
  // could settle at the wrong size.
  tweens.KillAll(pivot.GetObject());
  pivot.SetLocalScale(_initScale);
  const auto& shake = Juice().Bottles().LockedShake;
  // The target is what lets the next KillAll on the pivot's object find this bounce.
  tweens.ScalePunch(pivot, shake.Punch, shake.Duration, shake.Vibrato, shake.Elasticity)
      .SetTarget(&pivot.GetObject());
}

void Bottle::HighlightBlockers() {
  for (auto& blocker : _dependentOn) {
    if (blocker) blocker->HighlightAsBlocker();
  }
}

void Bottle::HighlightAsBlocker() {
  const auto& highlight = Juice().Bottles().BlockerHighlight;
  if (_blockerHalo) {
    _blockerHalo->SetActive(true);
    // A second tap within the moment shows the halo for a whole moment again.
    CancelCall(_hideBlockerHalo);
    _hideBlockerHalo = CallAfter(
        [this] {
          if (_blockerHalo) _blockerHalo->SetActive(false);
        },
        highlight.Duration);
  }
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  engine::Transform& pivot = ScalePivot();
  tweens.KillAll(pivot.GetObject());
  pivot.SetLocalScale(_initScale);
  tweens
      .ScalePunch(pivot, highlight.Punch, highlight.Duration, highlight.Vibrato,
                  highlight.Elasticity)
      .SetTarget(&pivot.GetObject());
}

engine::Sequence Bottle::Move(TrayCell* cell) {
  // Set by hand, because _dependentOn is empty by now and UpdateActive would call the bottle
  // unlocked.
  _isUnlocked = false;
  if (_collider) _collider->SetEnabled(false);
  // A bottle that leaves is in nobody's way any more, and its move starts from rest: a
  // bounce still running would fight the move's own scaling.
  if (_blockerHalo && _blockerHalo->ActiveSelf()) {
    _blockerHalo->SetActive(false);
    CancelCall(_hideBlockerHalo);
    GetWorld().System<engine::TweenSystem>().KillAll(ScalePivot().GetObject());
    ScalePivot().SetLocalScale(_initScale);
  }
  _occupiedTrayCell = cell;
  // Listeners run inside this call: waiting bottles drop this one and the platform takes it off
  // its lists, all before the jump starts.
  BottleTakenEvent.Invoke(this);
  if (engine::Object* destination = cell->BottleDestinationLocation()) {
    // The jump and rotation below are local, so the parent has to change first for the zero
    // position to mean the cell's destination.
    GetTransform().SetParent(&destination->GetTransform(), true);
  }
  cell->BecomeOccupied(_capacity, _colorData ? _colorData->Color() : engine::Color{}, this);

  const auto& juice = Juice().Bottles();
  const float d = juice.BottleToCellDuration;
  const engine::Ease e = juice.BottleToCellEase;
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  engine::Sequence sequence = tweens.CreateSequence();
  sequence.SetTarget(this);
  // The jump, the turn and the change to tray scale share one duration; the bounce is appended and
  // starts when they end.
  sequence
      .Append(tweens.LocalJump(GetTransform(), glm::vec3(0.0f), juice.BottleToCellJumpPower, 1, d)
                  .SetEase(e))
      .Join(tweens.LocalRotation(GetTransform(), glm::vec3(90, 0, 0), d).SetEase(e))
      .Join(
          tweens.LocalScale(ScalePivot(), _bottleData ? _bottleData->ScaleOnTray() : _initScale, d)
              .SetEase(e))
      .Append(tweens.ScalePunch(ScalePivot(), juice.EnterTrayBounce.Punch,
                                juice.EnterTrayBounce.Duration, juice.EnterTrayBounce.Vibrato,
                                juice.EnterTrayBounce.Elasticity));
  return sequence;
}

void Bottle::TieTape(Tape* tape, std::function<void(TrayCell*)> freeCellOccupation) {
  // Full, it squeezes or takes off: one more tape would restart the squeeze and lose the
  // take-off queued behind it.
  if (_leftCapacity <= 0) return;
  // Counted when the tape is tied, not when it lands, so tapes in flight together each get their
  // own number and the bottle cannot be overbooked. The callbacks capture this value because
  // _leftCapacity may drop further before they run.
  const int currentLeftCapacity = --_leftCapacity;
  tape->LeaveLine();
  // Zero-based index of this tape: with a capacity of 3, the first tape leaves 2 and gets 0, the
  // last leaves 0 and gets 2.
  const int k = _capacity - _leftCapacity - 1;
  engine::Transform& tapeTransform = tape->GetTransform();
  if (_tapeDestinationLocation) {
    tapeTransform.SetParent(&_tapeDestinationLocation->GetTransform(), true);
  }
  // The piece's own parent replaces the general destination when there is a piece for this index.
  if (k >= 0 && k < static_cast<int>(_tapeBlends.size()) && _tapeBlends[k].Renderer) {
    tapeTransform.SetParent(_tapeBlends[k].Renderer->GetTransform().Parent(), true);
  }

  const auto& juice = Juice().Tapes();
  const float d = juice.ToBottleDuration;
  const engine::Ease e = juice.ToBottleEase;
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  engine::Sequence sequence = tweens.CreateSequence();
  sequence.SetTarget(this);
  sequence.Append(tweens.LocalPosition(tapeTransform, {0, -0.15f, 0}, d).SetEase(e))
      .Join(tweens.LocalRotation(tapeTransform, glm::vec3(0.0f), d).SetEase(e))
      .Join(tweens.LocalScale(tapeTransform, glm::vec3(1.0f), d).SetEase(e));
  if (engine::SkinnedMeshRenderer* wrap = tape->Renderer()) {
    engine::Ref<engine::SkinnedMeshRenderer> ref(wrap);
    sequence.Join(tweens
                      .Float([ref] { return ref ? ref->GetBlendShapeWeight(0) : 0.0f; },
                             [ref](float w) {
                               if (ref) ref->SetBlendShapeWeight(0, w);
                             },
                             100, d)
                      .SetEase(e));
  }
  // Held as a reference, since the tape may be gone by the time the callback runs.
  engine::Ref<Tape> tapeRef(tape);
  sequence.AppendCallback([this, tapeRef, currentLeftCapacity] {
    if (tapeRef) GetWorld().Destroy(&tapeRef->GetObject());
    if (_occupiedTrayCell) _occupiedTrayCell->UpdateCapacity(currentLeftCapacity);
  });
  sequence.AppendCallback([this, currentLeftCapacity, k, freeCellOccupation] {
    Squeeze(currentLeftCapacity, k, freeCellOccupation);
  });
}

void Bottle::Squeeze(int currentLeftCapacity, int tapeIndex,
                     const std::function<void(TrayCell*)>& freeCellOccupation) {
  // A later tape already filled the bottle; its own squeeze does the work.
  if (_leftCapacity == 0 && currentLeftCapacity != 0) return;
  // Killing the old sequence also drops its pending callbacks; the new tweens read the current
  // weights and continue from there.
  if (_shrinkBottleSq.IsActive()) _shrinkBottleSq.Kill(false);
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  _shrinkBottleSq = tweens.CreateSequence();
  _shrinkBottleSq.SetTarget(this);
  const auto& juice = Juice().Bottles();
  // Counts tapes still in flight too. With a capacity of 4 and two tapes tied, the first landing
  // already aims the body at 2 * 25 = 50.
  const float filled = static_cast<float>(_capacity - _leftCapacity);
  const float D = juice.ShrinkDuration, W = juice.BottleShrinkDelay;
  const engine::Ease E = juice.ShrinkEase;

  if (_currentBottleTypeRenderer) {
    engine::Ref<engine::SkinnedMeshRenderer> body = _currentBottleTypeRenderer;
    // Starts W late and lasts D - W, so the body finishes together with the tape pieces, which
    // start at 0 and last D.
    _shrinkBottleSq.Insert(W,
                           tweens
                               .Float([body] { return body ? body->GetBlendShapeWeight(0) : 0.0f; },
                                      [body](float w) {
                                        if (body) body->SetBlendShapeWeight(0, w);
                                      },
                                      _bottleShrinkPerStep * filled, D - W)
                               .SetEase(E));
  }
  _shrinkBottleSq.InsertCallback(W, [this] {
    InteractionFeedback::Play(GetObject(), engine::HapticTypes::LightImpact,
                              Juice().InteractionSounds().TapeTiedSound);
  });
  // Starts at 0 so that pieces already shown tighten with the new one. The size check allows a
  // bottle with fewer pieces than tapes.
  for (int i = 0; i <= tapeIndex && i < static_cast<int>(_tapeBlends.size()); ++i) {
    engine::Ref<engine::SkinnedMeshRenderer> piece = _tapeBlends[i].Renderer;
    if (!piece) continue;
    piece->SetEnabled(true);
    // With an initial weight of 100 and a step of 20, three tapes give 100 - 60 = 40.
    const float target = _tapeToInitBlend[i] - _tapeToShrinkPerStep[i] * filled;
    _shrinkBottleSq.Insert(
        0, tweens
               .Float([piece] { return piece ? piece->GetBlendShapeWeight(0) : 0.0f; },
                      [piece](float w) {
                        if (piece) piece->SetBlendShapeWeight(0, w);
                      },
                      target, D)
               .SetEase(E));
  }
  _shrinkBottleSq.AppendCallback([this] { SpawnEffect(Juice().VFX().BottleTapedVfx); });
  if (_leftCapacity != 0) return;

  // Stored before the take-off is queued and run only when the animation reports its end, so the
  // bottle stays alive while it flies off.
  _postTakeOffAction = [this] {
    SpawnEffect(Juice().VFX().BottleExplodeVfx);
    GetWorld().Destroy(&GetObject());
  };
  // Must run before BecomeFree, so the callback receives the cell while the bottle still occupies
  // it. The lambda keeps its own copy of the function, as the parameter is only a reference.
  _shrinkBottleSq.AppendCallback([this, freeCellOccupation] {
    if (freeCellOccupation) freeCellOccupation(_occupiedTrayCell.Get());
  });
  _shrinkBottleSq.AppendCallback([this] {
    if (_occupiedTrayCell) _occupiedTrayCell->BecomeFree();
  });
  _shrinkBottleSq.AppendCallback([this] { StartTakeOff(); });
  // Raised once the take-off has started, while the bottle object still exists, so listeners can
  // read from it.
  _shrinkBottleSq.AppendCallback([this] { BottleDestroyedEvent.Invoke(this); });
}

void Bottle::StartTakeOff() {
  for (auto& entry : _bottleTypeToRenderers) {
    if (entry.BottleType != _bottleType) continue;
    if (entry.BottleSquirtVfxContainer) entry.BottleSquirtVfxContainer->SetActive(true);
    break;
  }
  if (_animator) {
    _animator->SetTrigger(TakeOffKeyHash);
    _animator->SetInteger(TakeOffIndexKeyHash,
                          GetWorld().GetRandom().Range(0, _takeOffAnimationsAmount));
  }
  InteractionFeedback::Play(GetObject(), engine::HapticTypes::MediumImpact,
                            Juice().InteractionSounds().BottleTakeOffSound);
}

void Bottle::OnTakeOffAnimationComplete() {
  // Empty until the squeeze of a full bottle sets it, so an earlier call does nothing.
  if (_postTakeOffAction) _postTakeOffAction();
}

void Bottle::SpawnEffect(const engine::AssetRef<engine::Template>& effect) {
  if (!effect) return;
  // The level is the root of the bottle's tree: effects stay with it and go with it.
  engine::Transform* level = GetTransform().Root();
  if (engine::Object* spawned = GetWorld().Instantiate(*effect, level)) {
    spawned->GetTransform().SetPosition(GetTransform().Position());
    // The identity rotation, since glm takes w first: effects stand upright however the bottle is
    // turned.
    spawned->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  }
}

void Bottle::ShowExclamationMark() {
  // Start hides the mark, so a call made before Start does not last.
  if (_exclamationMark) _exclamationMark->SetActive(true);
}

}  // namespace game
