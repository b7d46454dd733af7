#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/Renderer.h"

namespace game {

class Tape;
class TapesLine;

// Marks the tape at the head of the line, the next one to be tied, so the player can see
// which colour comes next. It lives on the line's track and follows the head each frame;
// with no head on the track it is hidden.
class TapesHeadMarker final : public engine::Component {
  ENGINE_COMPONENT(TapesHeadMarker)
 public:
  // The tape marked now, or null while none is.
  const Tape* Marked() const { return _marked; }

  void Visit(engine::Fields& f) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Renderer> _renderer;
  glm::vec3 _offset{0.0f};  // from the head tape, in world space

  engine::Ref<TapesLine> _line;
  const Tape* _marked = nullptr;
};

}  // namespace game
