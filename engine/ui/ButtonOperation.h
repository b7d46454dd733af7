#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {

// An authored click binding: when the button on this object is clicked, the named
// operation runs on every component of the target object that offers it.
class ButtonOperation final : public Component {
  ENGINE_COMPONENT(ButtonOperation)
 public:
  const std::string& Operation() const { return _operation; }
  void Visit(Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();

  Ref<Object> _target;
  std::string _operation;
  Ref<Button> _button;
  bool _reported = false;
};

}  // namespace engine
