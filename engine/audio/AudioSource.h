#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

class AudioSystem;

// Plays one clip on its object through a mixer group. Sources may be added at run time;
// one that is disabled, or whose object is destroyed, falls silent.
class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  const AssetRef<AudioClip>& Clip() const { return _clip; }
  // Stops the current clip; the new one sounds on the next Play.
  void SetClip(AssetRef<AudioClip> clip);
  void SetClip(std::shared_ptr<AudioClip> clip) { SetClip(AssetRef<AudioClip>(std::move(clip))); }
  const AudioMixerGroup& OutputAudioMixerGroup() const { return _outputAudioMixerGroup; }
  void SetOutputAudioMixerGroup(AudioMixerGroup group);

  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  // 0..1.
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  bool PlayOnAwake() const { return _playOnAwake; }

  // From the start of the clip. Does nothing without a clip or while inactive or disabled.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip while playing, else 0.
  float Time() const;

  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  void VoiceEnded() { _voice = -1; }
  void SendSettings();
  float Gain() const { return _mute ? 0.0f : _volume; }

  AssetRef<AudioClip> _clip;
  AudioMixerGroup _outputAudioMixerGroup;
  bool _loop = false;
  float _volume = 1;
  bool _mute = false;
  bool _playOnAwake = false;
  int _voice = -1;
};

}  // namespace engine
