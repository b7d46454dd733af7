/*
 * Listens to the button on its own object from Awake to OnDestroy and, at each click, asks
 * Operations to invoke the named operation on the target.
 */
#include "engine/ui/ButtonOperation.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ButtonOperation)

void ButtonOperation::Visit(Fields& f) {
  f("_target", _target);
  f("_operation", _operation);
}

void ButtonOperation::Awake() {
  _button = GetComponent<Button>();
  if (_button) _button->OnClick.Subscribe(this, &ButtonOperation::OnClick);
}

void ButtonOperation::OnDestroy() {
  // A null _button means Awake found none and subscribed nothing.
  if (_button) _button->OnClick.Unsubscribe(this, &ButtonOperation::OnClick);
}

void ButtonOperation::OnClick() {
  // An unset target counts as a failure, just like an operation that nothing offers.
  if (_target && Operations::Instance().Invoke(*_target, _operation)) return;
  if (_reported) return;
  _reported = true;  // once: a wrong binding must not flood the log on every tap
  Log::Info("button \"" + GetObject().Name() + "\": nothing on its target offers \"" + _operation +
            "\"");
}

}  // namespace engine
