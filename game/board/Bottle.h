#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "game/common/FloatRange.h"
#include "game/data/BottleData.h"
#include "game/data/ColorData.h"

namespace game {

class Tape;
class TrayCell;

// One tappable bottle on a platform. It is blocked while any bottle in _dependentOn is
// still on the board, jumps into a tray cell when tapped free, takes its colour's tapes
// one by one, squeezing a little more with each, and takes off once full.
class Bottle final : public engine::Component {
  ENGINE_COMPONENT(Bottle)
 public:
  struct BottleTypeToRenderer {
    std::string BottleType;
    engine::Ref<engine::Renderer> Renderer;
    engine::Ref<engine::Object> BottleSquirtVfxContainer;
    void Visit(engine::Fields& f) {
      f("BottleType", BottleType);
      f("Renderer", Renderer);
      f("BottleSquirtVfxContainer", BottleSquirtVfxContainer);
    }
  };
  struct TapeBlends {
    engine::Ref<engine::SkinnedMeshRenderer> Renderer;
    FloatRange BlendRange;
    void Visit(engine::Fields& f) {
      f("Renderer", Renderer);
      f("BlendRange", BlendRange);
    }
  };

  void CheckContent(const ContentReport& report) const override;

  static const int TakeOffKeyHash;
  static const int TakeOffIndexKeyHash;

  engine::Event<Bottle*> BottleTakenEvent;
  engine::Event<Bottle*> BottleDestroyedEvent;
  engine::Event<Bottle*> BottleUnlockedEvent;

  bool IsUnlocked() const { return _isUnlocked; }
  const game::ColorData* ColorData() const { return _colorData.Get(); }
  const game::BottleData* BottleData() const { return _bottleData.Get(); }
  int LeftCapacity() const { return _leftCapacity; }
  int Capacity() const { return _capacity; }
  const std::vector<engine::Ref<Bottle>>& DependentOn() const { return _dependentOn; }
  engine::SkinnedMeshRenderer* CurrentBottleTypeRenderer() const {
    return _currentBottleTypeRenderer.Get();
  }
  const std::vector<TapeBlends>& GetTapeBlends() const { return _tapeBlends; }

  // Authoring set-up from a colour name and a bottle kind's type name.
  void Initialize(std::string_view color, std::string_view bottleType);
  void UpdateActive();
  void ClearDependencies();
  void UpdateDependencies(Bottle* bottle);
  void RemoveDependency(Bottle* bottle);
  void LockedShake();
  // A tap on this bottle while blocked: each bottle in its way bounces and shows its halo.
  void HighlightBlockers();
  // Shown as being in another bottle's way: a bounce and the halo for a moment.
  void HighlightAsBlocker();
  bool BlockerHaloShown() const { return _blockerHalo && _blockerHalo->ActiveSelf(); }
  // The jump into the cell; the caller attaches what happens on arrival.
  engine::Sequence Move(TrayCell* cell);
  void TieTape(Tape* tape, std::function<void(TrayCell*)> freeCellOccupation);
  void OnTakeOffAnimationComplete();
  void ShowExclamationMark();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Transform& ScalePivot();
  void Squeeze(int currentLeftCapacity, int tapeIndex,
               const std::function<void(TrayCell*)>& freeCellOccupation);
  void StartTakeOff();
  void SpawnEffect(const engine::AssetRef<engine::Template>& effect);

  std::vector<engine::Ref<Bottle>> _dependentOn;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Object> _scalePivot;
  std::vector<BottleTypeToRenderer> _bottleTypeToRenderers;
  engine::Ref<engine::SkinnedMeshRenderer> _currentBottleTypeRenderer;
  engine::Ref<engine::Renderer> _tapeRenderer;
  std::vector<TapeBlends> _tapeBlends;
  std::string _colorName;
  engine::AssetRef<game::ColorData> _colorData;
  std::string _bottleType;
  engine::AssetRef<game::BottleData> _bottleData;
  int _capacity = 1;
  engine::Ref<engine::Object> _tapeDestinationLocation;
  int _takeOffAnimationsAmount = 3;
  engine::Ref<engine::Object> _exclamationMark;
  engine::Ref<engine::Object> _bottleSquirtVfxContainer;
  engine::Ref<engine::Object> _blockerHalo;

  // Per tape piece, in _tapeBlends order.
  std::vector<float> _tapeToShrinkPerStep;
  std::vector<float> _tapeToInitBlend;
  std::vector<engine::Ref<Bottle>> _dependentOnInitially;
  engine::Sequence _shrinkBottleSq;
  float _bottleShrinkPerStep = 0;
  engine::Ref<TrayCell> _occupiedTrayCell;
  glm::vec3 _initScale{1.0f};
  std::function<void()> _postTakeOffAction;
  int _leftCapacity = 0;
  bool _isUnlocked = false;
  engine::TimerHandle _hideBlockerHalo;
};

}  // namespace game
