#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// Lets stand-in tap zones act for real buttons, addressed by index.
class ClickDistributor final : public engine::Component {
  ENGINE_COMPONENT(ClickDistributor)
 public:
  // World position of button `index`; zero for an index out of range or a missing button.
  glm::vec3 PositionOfTarget(int index) const;

  // Sends one kind of pointer event (engine::PointerClickHandler, PointerDownHandler,
  // PointerUpHandler) to button `index`'s object as if it had been touched there.
  template <class Handler>
  void PropagateEventTo(int index, engine::PointerEventData& data) {
    if (engine::Button* button = ButtonAt(index)) {
      engine::PointerEvents::Dispatch<Handler>(button->GetObject(), data);
    }
  }

  void Visit(engine::Fields& f) override;

 private:
  engine::Button* ButtonAt(int index) const;

  std::vector<engine::Ref<engine::Button>> _distributeForButtons;
};

}  // namespace game
