#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/data/BounceConfiguration.h"
#include "game/data/SmoothingConfiguration.h"

namespace game {

// One level node of the road: its number, and the look of a completed or reached node.
// Reaching it lights it up, bounces it and bursts.
class SplineNodeRenderer final : public engine::Component {
  ENGINE_COMPONENT(SplineNodeRenderer)
 public:
  void Init(int level);
  void MarkComplete();
  void MarkIncomplete();
  void NodeReached();

  engine::TextLabel3D* Text() const { return _text.Get(); }
  // The node body's own material (each node recolours only itself).
  engine::Material* BodyMaterial() const { return _material.get(); }

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;

 private:
  void SetLook(const engine::Color& body, const engine::Color& text);

  engine::Ref<engine::TextLabel3D> _text;
  engine::AssetRef<engine::Template> _vfx;
  engine::Ref<engine::Renderer> _recolorRenderer;
  engine::Color _reachedRendererColor = engine::Color::White();
  engine::Color _reachedTextColor = engine::Color::White();
  SmoothingConfiguration _transitionSmoothing;
  BounceConfiguration _bounceConfiguration;

  engine::Color _defaultRendererColor = engine::Color::White();
  engine::Color _defaultTextColor = engine::Color::White();
  std::shared_ptr<engine::Material> _material;
};

}  // namespace game
