#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/common/SceneSingleton.h"
#include "game/data/AudioClipLimit.h"
#include "game/data/AudioMixerSnapshotType.h"
#include "game/data/SnapshotByType.h"
#include "game/data/SoundProfile.h"

namespace game {

class PlayerPrefsManager;

// The one way sound effects are played: a random variant of a profile on the object that
// carries it, at most a few copies of one clip at a time, each on its own short-lived
// source. It also owns the mixer's snapshots and the master volume of the sound setting.
class AudioManager final : public engine::Component, public SceneSingleton<AudioManager> {
  ENGINE_COMPONENT(AudioManager)
 public:
  using ClipRef = engine::AssetRef<engine::AudioClip>;

  static constexpr const char* kMasterVolume = "masterVolume";
  static constexpr float kSoundOnDecibels = 0.0f;
  static constexpr float kSoundOffDecibels = -80.0f;

  // A missing object or profile, or a profile without clips, plays nothing.
  void Play(engine::Object* object, const SoundProfile* profile);
  void Play(engine::Object* object, const engine::AssetRef<SoundProfile>& profile) {
    Play(object, profile.Get());
  }
  void Play(engine::Object* object, const ClipRef& clip, const engine::AudioMixerGroup& group);

  // Admits one more copy of the clip under its limit and counts it; the very first playback
  // of a clip is always admitted.
  bool CanPlay(const ClipRef& clip);
  // One copy of the clip has ended.
  void ForgetAudioClip(const ClipRef& clip);
  // The end of one playback; the source may already have gone with its object.
  void ProcessPlaybackOver(engine::AudioSource* source, const ClipRef& clip);
  // Copies of the clip counted as sounding; -1 for a clip never admitted.
  int CurrentlyPlaying(const ClipRef& clip) const;

  // Default and Menu switch to their snapshots; Resume leaves Menu when it is on. A type
  // with no entry in the snapshot list throws std::invalid_argument.
  void SetState(AudioMixerSnapshotType type);
  void Resume() { SetState(AudioMixerSnapshotType::Resume); }
  AudioMixerSnapshotType CurrentType() const { return _currentType; }

  // 0 dB on "masterVolume" with sound on, -80 dB off; the mutable sources are muted too.
  void UpdateVolume(bool soundOn);

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartSourcesWhenLoaded();
  int LimitOf(const engine::AudioClip& clip) const;
  void Check(engine::Fields& f) const;

  engine::AssetRef<engine::AudioMixer> _masterMixer;
  std::vector<AudioClipLimit> _audioClipLimits;
  int _defaultSoundsLimit = 0;
  std::vector<SnapshotByType> _snapshots;
  float _snapshotTransitionDuration = 0.5f;
  std::vector<engine::Ref<engine::AudioSource>> _mutableSources;
  std::vector<engine::Ref<engine::AudioSource>> _playableSources;

  // Keyed by the clip itself: same-named clips are counted apart.
  std::unordered_map<std::shared_ptr<engine::AudioClip>, int> _currentlyPlaying;
  AudioMixerSnapshotType _currentType = AudioMixerSnapshotType::Default;
  engine::Ref<PlayerPrefsManager> _prefs;
};

}  // namespace game
