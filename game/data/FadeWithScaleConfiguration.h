#pragma once
#include <glm/glm.hpp>

#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"

namespace game {

// An opacity fade together with a scale change, placed at Delay in the caller's sequence.
struct FadeWithScaleConfiguration {
  float Delay = 0;
  float Duration = 0;
  float FromAlpha = 0;
  float ToAlpha = 0;
  glm::vec3 FromScale{1.0f};
  glm::vec3 ToScale{1.0f};
  engine::Ease Ease = engine::Ease::Unset;

  void Visit(engine::Fields& f) {
    f("Delay", Delay);
    f("Duration", Duration);
    f("FromAlpha", FromAlpha);
    f("ToAlpha", ToAlpha);
    f("FromScale", FromScale);
    f("ToScale", ToScale);
    f("Ease", Ease);
  }
};

}  // namespace game
