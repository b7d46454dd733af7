/*
 * Places items on a sequence's timeline by telling TweenSystem the time each one starts at. With a
 * stale or empty handle a call changes nothing and still returns the handle.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
  if (TweenNode* n = Node()) _system->AddToSequence(_index, n->cold->end, tween, true);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (TweenNode* n = Node()) _system->AddToSequence(_index, n->cold->lastStart, tween, false);
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  if (Node()) _system->AddToSequence(_index, time, tween, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenNode* n = Node();
  // No item is stored, only the end moves: with the end at 2, an interval of 0.5 makes the next
  // Append start at 2.5.
  if (n && TweenSystem::Buildable(*n) && seconds > 0) n->cold->end += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenNode* n = Node()) _system->AddCallback(_index, n->cold->end, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  if (Node()) _system->AddCallback(_index, time, std::move(fn));
  return *this;
}

}  // namespace engine
