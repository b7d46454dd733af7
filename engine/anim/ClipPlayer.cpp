/*
 * Plays animation clips by handing them to one ClipPlayback, which keeps the time and writes the
 * pose. Both Play forms end in PlayClip, which restarts that playback from zero, so a new clip
 * replaces the current one. Advance then moves it on and stops it once a clip that does not loop
 * has run its length.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ClipPlayer)

void ClipPlayer::Visit(Fields& f) {
  f("_clip", _clip);
  f("_clips", _clips);
  f("_playAutomatically", _playAutomatically);
  f("_unscaledTime", _unscaledTime);
}

// Enabling again restarts the default clip from zero instead of resuming it.
void ClipPlayer::OnEnable() {
  AnimationComponent::OnEnable();
  if (_playAutomatically) Play();
}

// A null clip leaves whatever is playing untouched.
bool ClipPlayer::PlayClip(const AnimationClip* clip) {
  if (!clip) return false;
  _playback.Start(clip, GetObject(), 0);
  return true;
}

bool ClipPlayer::Play() {
  return PlayClip(_clip.Get());
}

// The default clip wins over a listed one of the same name.
const AnimationClip* ClipPlayer::FindClip(std::string_view clipName) const {
  if (_clip && _clip->Name() == clipName) return _clip.Get();
  for (const auto& c : _clips) {
    if (c && c->Name() == clipName) return c.Get();
  }
  return nullptr;
}

bool ClipPlayer::Play(std::string_view clipName) {
  const AnimationClip* clip = FindClip(clipName);
  return clip && PlayClip(clip);
}

std::vector<std::string_view> ClipPlayer::ClipNames() const {
  std::vector<std::string_view> names;
  bool listed =
      std::any_of(_clips.begin(), _clips.end(), [this](const auto& c) { return c == _clip; });
  if (_clip && !listed) names.push_back(_clip->Name());
  for (const auto& c : _clips) {
    if (c) names.push_back(c->Name());
  }
  return names;
}

void ClipPlayer::Advance(float dt) {
  if (!_playback.Playing()) return;
  _playback.Advance(dt, System());
  const AnimationClip* c = _playback.Clip();
  // An event fired during the step may have stopped playback or started another clip, so the state
  // is read afresh here.
  if (_playback.Playing() && c && !c->Loop() && _playback.Time() >= c->Length()) _playback.Stop();
}

}  // namespace engine
