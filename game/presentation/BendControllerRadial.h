#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/common/SceneSingleton.h"
#include "game/data/UIState.h"

namespace game {

// Feeds the world bend to every scene material: each frame it publishes the bend's
// origin, reference direction, strength, axis scales, flat margin and wave frequency as
// global render parameters and switches the "BEND_ON" and "HORIZON_WAVES" keywords. The
// road's coming and the main menu switch it on, every level start off.
class BendControllerRadial final : public engine::Component,
                                   public SceneSingleton<BendControllerRadial> {
  ENGINE_COMPONENT(BendControllerRadial)
 public:
  static constexpr const char* kBendOnKeyword = "BEND_ON";
  static constexpr const char* kHorizonWavesKeyword = "HORIZON_WAVES";
  // The authored strength is in these units, so content can write comfortable numbers.
  static constexpr float kCurvatureUnit = 0.00001f;

  void EnableBending(bool value) { m_bendOn = value; }
  bool BendOn() const { return m_bendOn; }
  // The bend follows the main camera from now on.
  void SetCurveOrigin();

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;
  void Start() override;
  // After the tweens and the camera rig's follow, so the frame is drawn bent around
  // where the camera is now.
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Publish();
  void OnStateChanging(UIState state);

  bool m_bendOn = true;
  engine::Ref<engine::Object> m_curveOrigin;
  engine::Ref<engine::Object> m_referenceDirection;
  float m_curvature = 0;
  float m_xScale = 1;
  float m_zScale = 1;
  float m_flatMargin = 0;
  bool m_horizonWaves = false;
  float m_horizonWaveFrequency = 0;

  int m_curveOriginId = -1;
  int m_referenceDirectionId = -1;
  int m_curvatureId = -1;
  int m_scaleId = -1;
  int m_flatMarginId = -1;
  int m_horizonWaveFrequencyId = -1;
  glm::vec3 m_scale{0.0f};
};

}  // namespace game
