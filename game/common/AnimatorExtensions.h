#pragma once
#include <string_view>

#include "engine/anim/Animator.h"

namespace game {

class AnimatorExtensions {
 public:
  // Seconds of the first clip of the animator's controller named exactly clipName; 0 when
  // none is, or without a controller.
  static float GetClipLength(const engine::Animator& animator, std::string_view clipName) {
    return animator.GetClipLength(clipName);
  }
};

}  // namespace game
