#include "game/board/TapesHeadMarker.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "game/board/Tape.h"
#include "game/board/TapesLine.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TapesHeadMarker)

void TapesHeadMarker::Visit(engine::Fields& f) {
  f("_renderer", _renderer);
  f("_offset", _offset);
}

void TapesHeadMarker::Start() {
  _line = GetObject().GetComponentInParent<TapesLine>();
  if (_renderer) _renderer->SetEnabled(false);
  LateUpdate();
}

// After the line's move and the tying of the frame, so it sits on this frame's head.
void TapesHeadMarker::LateUpdate() {
  Tape* head = _line ? _line->PreviewTape() : nullptr;
  // A tape parked before the start of the track is not drawn; neither is its mark.
  if (head && head->Renderer() && !head->Renderer()->Enabled()) head = nullptr;
  if (head) GetTransform().SetPosition(head->GetTransform().Position() + _offset);
  if (head == _marked) return;
  _marked = head;
  if (_renderer) _renderer->SetEnabled(head != nullptr);
}

}  // namespace game
