#pragma once
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationComponent.h"
#include "engine/anim/ClipPlayback.h"

namespace engine {

// A simple clip player without a state machine: plays its default clip (on enable when
// `_playAutomatically`), or one of its clips by name; a clip that does not loop stops at
// its end and leaves its last pose.
class ClipPlayer final : public AnimationComponent {
  ENGINE_COMPONENT(ClipPlayer)
 public:
  const AnimationClip* DefaultClip() const { return _clip.Get(); }
  void SetDefaultClip(AssetRef<AnimationClip> clip) { _clip = std::move(clip); }
  void AddClip(AssetRef<AnimationClip> clip) { _clips.push_back(std::move(clip)); }

  // False when there is no default clip.
  bool Play();
  // False when no clip has that name.
  bool Play(std::string_view clipName);
  void Stop() { _playback.Stop(); }
  bool IsPlaying() const { return _playback.Playing(); }
  const AnimationClip* PlayingClip() const {
    return _playback.Playing() ? _playback.Clip() : nullptr;
  }
  // The default clip or a listed one of that name, or null.
  const AnimationClip* FindClip(std::string_view clipName) const;
  // Names of the clips in order, the default clip first when it is not in the list.
  std::vector<std::string_view> ClipNames() const;

  void Advance(float dt) override;
  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;

 private:
  bool PlayClip(const AnimationClip* clip);

  AssetRef<AnimationClip> _clip;
  std::vector<AssetRef<AnimationClip>> _clips;
  bool _playAutomatically = true;
  ClipPlayback _playback;
};

}  // namespace engine
