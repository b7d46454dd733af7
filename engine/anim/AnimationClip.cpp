/*
 * Reads a clip's length, loop flag, curves and events from its asset, and takes its name from the
 * path.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_ASSET(AnimationClip)

std::string_view AnimationClip::Name() const {
  std::string_view p = AssetPath();
  size_t slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

void AnimationClip::AddEvent(ClipEvent event) {
  _events.push_back(std::move(event));
}

void AnimationClip::Visit(Fields& f) {
  f("_length", _length);
  f("_loop", _loop);
  f("_curves", _curves);
  f("_events", _events);
}

void AnimationClip::OnLoaded() {
  // Playback clamps its start time to 0..length, which needs a length of at least 0.
  if (_length < 0) _length = 0;
}

}  // namespace engine
