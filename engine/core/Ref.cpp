/*
 * Lets handles notice a destroyed target through a shared block. Whichever side lets go last frees
 * it: Invalidate when no handles remain, Release when the target is gone.
 */
#include "engine/core/Ref.h"

namespace engine {

RefBlock* Referenceable::Block() {
  if (!_block) {
    _block = new RefBlock{this, 0};
  }
  return _block;
}

void Referenceable::Invalidate() {
  if (!_block) return;
  _block->target = nullptr;
  if (_block->handles == 0) delete _block;
  _block = nullptr;
}

void RefBase::Reset(Referenceable* target) {
  RefBlock* old = _block;
  _block = target ? target->Block() : nullptr;
  Retain();
  Release(old);
}

void RefBase::Release(RefBlock* block) {
  if (!block) return;
  if (--block->handles == 0 && block->target == nullptr) delete block;
}

}  // namespace engine
