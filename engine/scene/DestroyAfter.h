#pragma once
#include "engine/core/Component.h"

namespace engine {

// Destroys its object `_seconds` of scaled time after it first updates: spawned one-shot
// effects clean themselves up.
class DestroyAfter final : public Component {
  ENGINE_COMPONENT(DestroyAfter)
 public:
  void SetSeconds(float seconds) { _seconds = seconds; }
  float Seconds() const { return _seconds; }

  void Visit(Fields& f) override;

 protected:
  void Update() override;

 private:
  float _seconds = 1;
  float _elapsed = 0;
  bool _destroying = false;
};

}  // namespace engine
