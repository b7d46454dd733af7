/*
 * Plays clips on temporary sources, counts the copies of each clip, and drives the mixer's
 * snapshots and volume. A profile goes through Play to a random clip, then CanPlay takes a place
 * in the count, and a timer ends in ProcessPlaybackOver, which gives the place back. Each admitted
 * copy therefore needs one matching release. Start applies the saved sound setting, follows its
 * changes, and holds back the playable sources until loading is complete.
 */
#include "game/services/AudioManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/data/StaticPrefs.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AudioManager)

void AudioManager::Visit(engine::Fields& f) {
  f("_masterMixer", _masterMixer);
  f("_audioClipLimits", _audioClipLimits);
  f("_defaultSoundsLimit", _defaultSoundsLimit);
  f("_snapshots", _snapshots);
  f("_snapshotTransitionDuration", _snapshotTransitionDuration);
  f("_mutableSources", _mutableSources);
  f("_playableSources", _playableSources);
  // Visit is checked just when reading, since the fields have their loaded values by this point.
  if (f.IsReading()) Check(f);
}

// What would fail in play is reported while loading instead.
void AudioManager::Check(engine::Fields& f) const {
  if (!_masterMixer) {
    f.Reject("_masterMixer", "expected the mixer that carries the sound setting");
  } else if (_masterMixer->FindParameter(kMasterVolume) < 0) {
    f.Reject("_masterMixer", "mixer \"" + _masterMixer.Path() + "\" exposes no \"" +
                                 std::string(kMasterVolume) + "\" parameter");
  }
  // Resume needs no entry of its own, because SetState turns it into Default before searching the
  // list.
  for (auto type : {AudioMixerSnapshotType::Default, AudioMixerSnapshotType::Menu}) {
    const bool listed = std::any_of(_snapshots.begin(), _snapshots.end(),
                                    [type](const SnapshotByType& s) { return s.Type == type; });
    if (!listed) {
      f.Reject("_snapshots", std::string("expected an entry of Type ") +
                                 (type == AudioMixerSnapshotType::Default ? "Default" : "Menu"));
    }
  }
  if (_snapshotTransitionDuration < 0)
    f.Reject("_snapshotTransitionDuration", "expected 0 or more");
}

void AudioManager::Awake() {
  RegisterInstance();
}

void AudioManager::Start() {
  StartRoutine(StartSourcesWhenLoaded());
}

void AudioManager::OnDestroy() {
  // Uses the reference stored at subscription, so the handler is removed from the same object it
  // was added to, and nothing is done if that object is gone.
  if (PlayerPrefsManager* prefs = _prefs.Get()) {
    prefs->SoundEnabledChanged.Unsubscribe(this, &AudioManager::UpdateVolume);
  }
  UnregisterInstance();
}

engine::Routine AudioManager::StartSourcesWhenLoaded() {
  // Without saved progress in the scene the sound stays at its default, on.
  bool soundOn = true;
  if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) {
    _prefs = prefs;
    prefs->SoundEnabledChanged.Subscribe(this, &AudioManager::UpdateVolume);
    soundOn = prefs->SoundEnabled();
  }
  // Applied before the wait for loading, so the playable sources do not start at the wrong volume.
  UpdateVolume(soundOn);
  while (!StaticPrefs::LoadingComplete()) co_await engine::NextFrame();
  for (const auto& source : _playableSources) {
    if (source) source->Play();
  }
}

void AudioManager::Play(engine::Object* object, const SoundProfile* profile) {
  if (!profile || !profile->HasAudioClips()) return;
  auto [clip, group] = profile->RandomPlaybackData(GetWorld().GetRandom());
  Play(object, clip, group);
}

void AudioManager::Play(engine::Object* object, const ClipRef& clip,
                        const engine::AudioMixerGroup& group) {
  // CanPlay must come last: it counts the copy as it admits it, and a missing object found
  // afterwards would leave a place taken with no timer to release it.
  if (!object || !clip || !CanPlay(clip)) return;
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetOutputAudioMixerGroup(group);
  source->Play();
  // A looping source has no end to wait for, so it keeps both its component and its place in the
  // count.
  if (source->Loop()) return;
  // Wall-clock time: pausing the game must not keep finished sources around. The wait
  // belongs to the manager, so the count still drops when the carrier goes first.
  GetWorld().GetScheduler().WaitWallClock(
      *this, clip->Length(), {}, [this, source = engine::Ref<engine::AudioSource>(source), clip] {
        // The weakly held source may be null by now, while the captured clip still finds the right
        // count.
        ProcessPlaybackOver(source.Get(), clip);
      });
}

int AudioManager::LimitOf(const engine::AudioClip& clip) const {
  for (const auto& limit : _audioClipLimits) {
    // Limits match by name and the first match wins, so same-named clips share a limit value
    // although their copies are counted separately.
    if (limit.AudioClip && limit.AudioClip->Name() == clip.Name()) return limit.Limit;
  }
  return _defaultSoundsLimit;
}

bool AudioManager::CanPlay(const ClipRef& clip) {
  if (!clip) return false;
  // With a limit of 2, the first call inserts 1, the second raises it to 2 and the third is
  // refused. The limit is not consulted on insertion, so even a limit of 0 lets the first copy
  // through.
  auto [entry, first] = _currentlyPlaying.try_emplace(clip.Shared(), 1);
  if (first) return true;
  if (entry->second >= LimitOf(*clip)) return false;
  ++entry->second;
  return true;
}

void AudioManager::ForgetAudioClip(const ClipRef& clip) {
  auto entry = _currentlyPlaying.find(clip.Shared());
  // The entry stays at 0 instead of being erased, so the first-playback exception applies once per
  // clip. The check for a positive count keeps an extra release from going below 0.
  if (entry != _currentlyPlaying.end() && entry->second > 0) --entry->second;
}

void AudioManager::ProcessPlaybackOver(engine::AudioSource* source, const ClipRef& clip) {
  ForgetAudioClip(clip);
  if (source) GetWorld().Destroy(source);
}

int AudioManager::CurrentlyPlaying(const ClipRef& clip) const {
  auto entry = _currentlyPlaying.find(clip.Shared());
  return entry == _currentlyPlaying.end() ? -1 : entry->second;
}

void AudioManager::SetState(AudioMixerSnapshotType type) {
  if (type == AudioMixerSnapshotType::Resume) {
    // Resume outside the menu does nothing, so it cannot restart a transition to Default.
    if (!HasFlag(_currentType, AudioMixerSnapshotType::Menu)) return;
    _currentType = _currentType & ~AudioMixerSnapshotType::Menu;
    type = AudioMixerSnapshotType::Default;
  }
  auto entry = std::find_if(_snapshots.begin(), _snapshots.end(),
                            [type](const SnapshotByType& s) { return s.Type == type; });
  // Reached by a type missing from the list; for Resume the Menu flag has already been cleared by
  // then.
  if (entry == _snapshots.end()) {
    throw std::invalid_argument("no snapshot of type " + std::to_string(static_cast<int>(type)) +
                                " on " + GetObject().Name());
  }
  if (!entry->Snapshot) return;
  // Flags are added, so a request for Default leaves Menu set; clearing it takes Resume.
  _currentType = _currentType | type;
  GetWorld().System<engine::AudioSystem>().TransitionTo(entry->Snapshot,
                                                        _snapshotTransitionDuration);
}

// Also the handler of SoundEnabledChanged, so a change of the setting reaches the mixer and the
// listed sources together.
void AudioManager::UpdateVolume(bool soundOn) {
  if (_masterMixer) {
    GetWorld().System<engine::AudioSystem>().SetFloat(
        *_masterMixer, kMasterVolume, soundOn ? kSoundOnDecibels : kSoundOffDecibels);
  }
  for (const auto& source : _mutableSources) {
    if (source) source->SetMute(!soundOn);
  }
}

}  // namespace game
