#pragma once
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Random.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace game {

// Interchangeable variants of one sound, all sent to one mixer group.
class SoundProfile final : public engine::Asset {
  ENGINE_ASSET(SoundProfile)
 public:
  using ClipRef = engine::AssetRef<engine::AudioClip>;

  const std::vector<ClipRef>& AudioClips() const { return _audioClips; }
  const engine::AudioMixerGroup& AudioMixerGroup() const { return _audioMixerGroup; }
  bool HasAudioClips() const { return !_audioClips.empty(); }
  // A clip at a uniformly drawn index, with the group; std::out_of_range without clips.
  std::pair<const ClipRef&, const engine::AudioMixerGroup&> RandomPlaybackData(
      engine::Random& random) const;

  void Visit(engine::Fields& f) override {
    f("_audioClips", _audioClips);
    f("_audioMixerGroup", _audioMixerGroup);
  }
  void CheckContent(const ContentReport& report) const override;

 private:
  std::vector<ClipRef> _audioClips;
  engine::AudioMixerGroup _audioMixerGroup;
};

}  // namespace game
