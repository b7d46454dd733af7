/*
 * Shows a level node by colouring a body material and a label. Awake gives the body its own
 * material and records the authored colours, so it must run before MarkComplete or MarkIncomplete,
 * which swap both colours at once through SetLook. NodeReached goes to the same reached colours as
 * a timed transition, adding a haptic, an effect and a scale punch.
 */
#include "game/presentation/SplineNodeRenderer.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/services/HapticManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SplineNodeRenderer)

void SplineNodeRenderer::Visit(engine::Fields& f) {
  f("_text", _text);
  f("_vfx", _vfx);
  f("_recolorRenderer", _recolorRenderer);
  f("_reachedRendererColor", _reachedRendererColor);
  f("_reachedTextColor", _reachedTextColor);
  f("_transitionSmoothing", _transitionSmoothing);
  f("_bounceConfiguration", _bounceConfiguration);
}

void SplineNodeRenderer::CheckContent(const ContentReport& report) const {
  if (!_text) report("_text", "a road node needs the label that shows its level");
  if (!_recolorRenderer) report("_recolorRenderer", "a road node needs the body it recolours");
}

void SplineNodeRenderer::Awake() {
  // Without a renderer or a shared material _material stays null, and the later body colour steps
  // are skipped while the label still changes.
  if (_recolorRenderer && _recolorRenderer->SharedMaterial()) {
    // Nodes share the authored material; each recolours a copy of its own.
    _material = std::make_shared<engine::Material>();
    _material->CopyPropertiesFromMaterial(*_recolorRenderer->SharedMaterial());
    _recolorRenderer->SetSharedMaterial(engine::AssetRef<engine::Material>(_material));
    // Both defaults are read before anything recolours the node, because MarkIncomplete restores
    // exactly these values.
    _defaultRendererColor = _material->GetColor();
  }
  if (_text) _defaultTextColor = _text->GetColor();
}

void SplineNodeRenderer::Init(int level) {
  if (_text) _text->SetText(std::to_string(level));
}

void SplineNodeRenderer::SetLook(const engine::Color& body, const engine::Color& text) {
  if (_material) _material->SetColor(body);
  if (_text) _text->SetColor(text);
}

void SplineNodeRenderer::MarkComplete() {
  SetLook(_reachedRendererColor, _reachedTextColor);
}

void SplineNodeRenderer::MarkIncomplete() {
  SetLook(_defaultRendererColor, _defaultTextColor);
}

void SplineNodeRenderer::NodeReached() {
  if (HapticManager* haptics = HapticManager::Instance()) {
    haptics->Play(engine::HapticTypes::MediumImpact);
  }
  if (_vfx) GetWorld().Instantiate(*_vfx, &GetTransform());
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  engine::Sequence sq = tweens.CreateSequence().SetTarget(this);
  // One duration drives both tints, so body and label arrive together; the punch has its own
  // duration.
  const float d = _transitionSmoothing.Duration;
  if (_material) {
    sq.Append(tweens.Tint(*_material, _reachedRendererColor, d).SetEase(_transitionSmoothing.Ease));
  }
  if (_text) {
    // Joined rather than appended, so the label changes alongside the body instead of after it.
    sq.Join(tweens.Tint(*_text, _reachedTextColor, d).SetEase(_transitionSmoothing.Ease));
  }
  sq.Join(tweens.ScalePunch(GetTransform(), _bounceConfiguration.Punch,
                            _bounceConfiguration.Duration, _bounceConfiguration.Vibrato,
                            _bounceConfiguration.Elasticity));
}

}  // namespace game
