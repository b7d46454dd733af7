#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace game {

// One page of the debug panel.
class EzCheatsTab final : public engine::Component {
  ENGINE_COMPONENT(EzCheatsTab)
 public:
  engine::Event<> Shown;

  // Where the page's widgets go.
  engine::Transform* Container() const;
  void InitiateShow() { Shown.Invoke(); }

  void Visit(engine::Fields& f) override { f("_container", _container); }

 private:
  engine::Ref<engine::Object> _container;
};

}  // namespace game
