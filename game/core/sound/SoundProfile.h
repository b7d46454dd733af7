#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace game {

// Interchangeable variants of one sound with one mixer group. Until the audio engine's clip
// assets exist, clips are held as their asset paths and the group by its name.
class SoundProfile final : public engine::Asset {
  ENGINE_ASSET(SoundProfile)
 public:
  const std::vector<std::string>& AudioClips() const { return _audioClips; }
  const std::string& AudioMixerGroup() const { return _audioMixerGroup; }
  bool HasAudioClips() const { return !_audioClips.empty(); }
  // A clip at a uniformly drawn index, with the group; std::out_of_range without clips.
  std::pair<const std::string&, const std::string&> RandomPlaybackData(
      engine::Random& random) const;

  void Visit(engine::Fields& f) override {
    f("_audioClips", _audioClips);
    f("_audioMixerGroup", _audioMixerGroup);
  }
  void CheckContent(const ContentReport& report) const override;

 private:
  std::vector<std::string> _audioClips;
  std::string _audioMixerGroup;
};

}  // namespace game
