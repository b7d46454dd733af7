#pragma once
#include "engine/data/Fields.h"

namespace engine {

// Ease kinds, in the order content files may name them.
enum class Ease {
  Unset = 0,  // the tween library's default ease
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The default ease, used where the game asks for the library's default.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; Unset means the default ease.
float EaseValue(Ease ease, float t);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, "Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad",
                  "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart",
                  "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo",
                  "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack",
                  "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
                  "InOutBounce")
