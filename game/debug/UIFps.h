#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/TextLabel.h"

namespace game {

// An on-screen frame rate for checks on a device: every fifth frame, that frame's rate
// alone, unaveraged.
class UIFps final : public engine::Component {
  ENGINE_COMPONENT(UIFps)
 public:
  void Visit(engine::Fields& f) override {
    f("_text", _text);
    f("_format", _format);
  }

 protected:
  void Update() override;

 private:
  engine::Ref<engine::TextLabel> _text;
  std::string _format = "Fps: {0}";
};

}  // namespace game
