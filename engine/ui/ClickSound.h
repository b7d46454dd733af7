#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

// Plays the AudioSource on its object whenever the Button on the same object is clicked.
class ClickSound final : public Component {
  ENGINE_COMPONENT(ClickSound)
 public:
  void Visit(Fields& f) override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Clicked();
};

}  // namespace engine
