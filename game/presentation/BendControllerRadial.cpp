/*
 * Keeps the bend settings as plain fields and pushes them to the shader globals once a frame, so a
 * changed field takes effect at the next LateUpdate and the setter itself sends nothing. Start has
 * to run before LateUpdate, because Publish writes through the property ids that Start looks up.
 * The road-shown event and the UI state change both end in the same on/off flag. OnDisable zeroes
 * the origin and the strength, since the globals would otherwise keep the last published values.
 */
#include "game/presentation/BendControllerRadial.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BendControllerRadial)

void BendControllerRadial::Visit(engine::Fields& f) {
  f("m_bendOn", m_bendOn);
  f("m_curveOrigin", m_curveOrigin);
  f("m_referenceDirection", m_referenceDirection);
  f("m_curvature", m_curvature);
  f("m_xScale", m_xScale);
  f("m_zScale", m_zScale);
  f("m_flatMargin", m_flatMargin);
  f("m_horizonWaves", m_horizonWaves);
  f("m_horizonWaveFrequency", m_horizonWaveFrequency);
}

void BendControllerRadial::CheckContent(const ContentReport& report) const {
  if (!m_referenceDirection) {
    report("m_referenceDirection", "the bend needs the object whose forward it bends along");
  }
}

void BendControllerRadial::Awake() {
  RegisterInstance();
  GameManager::RoadShownEvent.Subscribe(this, &BendControllerRadial::EnableBending);
  UIManager::StateChangingEvent.Subscribe(this, &BendControllerRadial::OnStateChanging);
}

void BendControllerRadial::OnDestroy() {
  GameManager::RoadShownEvent.Unsubscribe(this, &BendControllerRadial::EnableBending);
  UIManager::StateChangingEvent.Unsubscribe(this, &BendControllerRadial::OnStateChanging);
  UnregisterInstance();
}

void BendControllerRadial::OnStateChanging(UIState state) {
  // Other states leave the flag as it is, so this handler can switch the bend on but not off.
  if (state == UIState::Start) EnableBending(true);
}

void BendControllerRadial::SetCurveOrigin() {
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  m_curveOrigin = camera ? &camera->GetObject() : nullptr;
}

void BendControllerRadial::Start() {
  using engine::ShaderGlobals;
  m_curveOriginId = ShaderGlobals::PropertyToID("_CurveOrigin");
  m_referenceDirectionId = ShaderGlobals::PropertyToID("_ReferenceDirection");
  m_curvatureId = ShaderGlobals::PropertyToID("_Curvature");
  m_scaleId = ShaderGlobals::PropertyToID("_Scale");
  m_flatMarginId = ShaderGlobals::PropertyToID("_FlatMargin");
  m_horizonWaveFrequencyId = ShaderGlobals::PropertyToID("_HorizonWaveFrequency");
  // An origin set in content is kept and the main camera is the fallback. With no main camera the
  // origin stays null, and Publish then skips that vector.
  if (!m_curveOrigin) SetCurveOrigin();
}

void BendControllerRadial::LateUpdate() {
  m_scale.x = m_xScale;
  m_scale.z = m_zScale;
  auto& globals = GetWorld().System<engine::ShaderGlobals>();
  // Both keywords are written from their flags each frame, on or off, so a flag cleared at run
  // time also clears its keyword.
  if (m_horizonWaves) {
    globals.EnableKeyword(kHorizonWavesKeyword);
  } else {
    globals.DisableKeyword(kHorizonWavesKeyword);
  }
  if (m_bendOn) {
    globals.EnableKeyword(kBendOnKeyword);
  } else {
    globals.DisableKeyword(kBendOnKeyword);
  }
  Publish();
}

void BendControllerRadial::Publish() {
  auto& globals = GetWorld().System<engine::ShaderGlobals>();
  // Without an origin or a direction there is nothing true to publish (an authoring
  // fault the content check names); the last values stand.
  if (m_curveOrigin) {
    globals.SetGlobalVector(m_curveOriginId,
                            glm::vec4(m_curveOrigin->GetTransform().Position(), 0));
  }
  if (m_referenceDirection) {
    globals.SetGlobalVector(m_referenceDirectionId,
                            glm::vec4(m_referenceDirection->GetTransform().Forward(), 0));
  }
  // An authored strength of 50 goes out as 50 * 0.00001 = 0.0005.
  globals.SetGlobalFloat(m_curvatureId, m_curvature * kCurvatureUnit);
  globals.SetGlobalVector(m_scaleId, glm::vec4(m_scale, 0));
  globals.SetGlobalFloat(m_flatMarginId, m_flatMargin);
  globals.SetGlobalFloat(m_horizonWaveFrequencyId, m_horizonWaveFrequency);
}

void BendControllerRadial::OnDisable() {
  // Flat from now on, whatever the keyword says.
  auto& globals = GetWorld().System<engine::ShaderGlobals>();
  // Set by name, not by id: the ids are -1 until Start has looked them up, and this must not
  // depend on that.
  globals.SetGlobalVector("_CurveOrigin", glm::vec4(0.0f));
  globals.SetGlobalFloat("_Curvature", 0);
}

}  // namespace game
