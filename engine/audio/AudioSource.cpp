/*
 * Controls one voice of the world's AudioSystem on behalf of a component. Play asks for a voice
 * and keeps its index, the setters pass changes on to it, and Stop gives it back; -1 means no
 * voice. AudioSystem also resets the index when the sound ends by itself.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

void AudioSource::Visit(Fields& f) {
  f("_clip", _clip);
  f("_outputAudioMixerGroup", _outputAudioMixerGroup);
  f("_loop", _loop);
  f("_volume", _volume);
  f("_mute", _mute);
  f("_playOnAwake", _playOnAwake);
  // The negated test also catches NaN.
  if (f.IsReading() && !(_volume >= 0 && _volume <= 1)) {
    f.Reject("_volume", "expected a volume from 0 to 1");
  }
}

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
  // Setting the same clip again does not interrupt it.
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup group) {
  _outputAudioMixerGroup = std::move(group);
  SendSettings();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  SendSettings();
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  SendSettings();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  SendSettings();
}

// Without a voice there is nothing to send; the next Play reads the fields itself.
void AudioSource::SendSettings() {
  if (_voice < 0) return;
  AudioSystem& audio = GetWorld().System<AudioSystem>();
  audio.UpdateVoice(_voice, _loop, Gain(), audio.BusOf(_outputAudioMixerGroup));
}

void AudioSource::Play() {
  if (!_clip || !IsActiveAndEnabled()) return;
  AudioSystem& audio = GetWorld().System<AudioSystem>();
  // The old voice stays occupied until the mixer lets go of it, so a restart takes another slot.
  // If none is free, StartVoice returns -1 and the source is silent.
  if (_voice >= 0) audio.ReleaseVoice(_voice);
  _voice =
      audio.StartVoice(*this, _clip.Shared(), _loop, Gain(), audio.BusOf(_outputAudioMixerGroup));
}

void AudioSource::Stop() {
  if (_voice < 0) return;
  GetWorld().System<AudioSystem>().ReleaseVoice(_voice);
  _voice = -1;
}

bool AudioSource::IsPlaying() const {
  return _voice >= 0 && GetWorld().System<AudioSystem>().VoicePlaying(_voice);
}

float AudioSource::Time() const {
  if (!IsPlaying()) return 0.0f;
  return static_cast<float>(GetWorld().System<AudioSystem>().VoiceTime(_voice));
}

void AudioSource::OnEnable() {
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

// Releasing the voice clears AudioSystem's raw pointer to this source. After OnDisable has already
// stopped it, this does nothing.
void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
