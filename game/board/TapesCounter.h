#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/TextLabel3D.h"

namespace game {

// Prints how many tapes are left on the line, with a short caption in the player's
// language saying so.
class TapesCounter final : public engine::Component {
  ENGINE_COMPONENT(TapesCounter)
 public:
  void UpdateCount(int count);
  void Visit(engine::Fields& f) override {
    f("_text", _text);
    f("_caption", _caption);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowCaption();

  engine::Ref<engine::TextLabel3D> _text;
  engine::Ref<engine::TextLabel3D> _caption;
};

}  // namespace game
