#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TweenAnimationBase.h"

namespace game {

// Slides its own rectangle by an offset from the anchored position it had at creation,
// or, "from", jumps to the offset and slides back.
class TranslateAnimation final : public TweenAnimationBase {
  ENGINE_COMPONENT(TranslateAnimation)
 public:
  void Play() override;
  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;

 private:
  glm::vec3 DisplacedPos() const { return _initPos + _offset; }

  glm::vec3 _offset{0.0f};
  bool _from = false;
  glm::vec3 _initPos{0.0f};
  engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
