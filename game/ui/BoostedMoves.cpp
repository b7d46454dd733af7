/*
 * Fills the moves pop-up with its number and keeps the callback that the inherited
 * OnAnimationComplete runs.
 */
#include "game/ui/BoostedMoves.h"

#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoostedMoves)
ENGINE_REGISTER_OPERATION(BoostedMoves, OnAnimationComplete)

void BoostedMoves::Visit(engine::Fields& f) {
  f("_text", _text);
  f("_textFormat", _textFormat);
}

void BoostedMoves::Initialize(int moves, std::function<void()> onComplete) {
  _onComplete = std::move(onComplete);
  // With 5 moves, "+{0}" becomes "+5". Without a label the callback is still kept.
  if (_text) _text->SetText(engine::Format(_textFormat, {moves}));
}

}  // namespace game
