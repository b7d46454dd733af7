/*
 * Runs the main-thread side of sound: live mixer volumes, the table of voices and the commands
 * sent to the SoftwareMixer. Calls from sources and scripts change state here or add to a pending
 * list; at the Render stage the gains are stepped, the commands pushed through the queue, the
 * output advanced and finished voices collected. Each voice slot has a generation number, which
 * ties commands and end reports to one particular use of the slot.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(World& world)
    : WorldSystem(world), _lastWallSeconds(world.Clock().WallSeconds()) {
  _sentBusGain.fill(1.0f);
  _pending.reserve(4 * SoftwareMixer::MaxVoices + SoftwareMixer::MaxBuses);
  SetOutput(std::make_unique<NullAudioOutput>());
}

AudioSystem::~AudioSystem() {
  if (_output) _output->Stop();
}

// The old output is stopped before the new one starts, so two never pull from the same mixer. Null
// selects the silent output.
void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  if (_output) _output->Stop();
  _output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
  _output->Start(_mixer);
}

// Makes the live state of a mixer on first use, starting from its first snapshot with every
// parameter at 0 dB.
AudioSystem::MixerState& AudioSystem::StateOf(const AudioMixer& mixer) {
  for (auto& m : _mixers) {
    if (m.mixer == &mixer) return m;
  }
  const int groups = static_cast<int>(mixer.Groups().size());
  MixerState m{&mixer, -1, mixer.SnapshotVolumes(0), {}, {}, {}, {}};
  m.from = m.to = m.volumes;
  m.parameters.assign(mixer.ExposedParameters().size(), 0.0f);
  m.gains.assign(static_cast<size_t>(groups), 1.0f);
  // A mixer gets one unbroken run of buses or none: mixers of 3 and 4 groups take buses 0 to 2 and
  // 3 to 6.
  if (_busesUsed + groups <= SoftwareMixer::MaxBuses) {
    m.busBase = _busesUsed;
    _busesUsed += groups;
  } else {
    Log::Info("audio: out of mixer buses; groups of " + mixer.AssetPath() + " play unmixed");
  }
  _mixers.push_back(std::move(m));
  return _mixers.back();
}

bool AudioSystem::SetFloat(const AudioMixer& mixer, std::string_view name, float decibels) {
  const int p = mixer.FindParameter(name);
  if (p < 0) return false;
  StateOf(mixer).parameters[static_cast<size_t>(p)] =
      std::clamp(decibels, SilenceDecibels, AudioMixer::MaxDecibels);
  return true;
}

bool AudioSystem::GetFloat(const AudioMixer& mixer, std::string_view name, float& decibels) {
  const int p = mixer.FindParameter(name);
  if (p < 0) return false;
  decibels = StateOf(mixer).parameters[static_cast<size_t>(p)];
  return true;
}

void AudioSystem::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
  const int index = snapshot.Index();
  if (index < 0) return;
  MixerState& m = StateOf(*snapshot.Mixer());
  // Starting from the current volumes keeps a fade that interrupts another from jumping.
  m.from = m.volumes;
  m.to = snapshot.Mixer()->SnapshotVolumes(index);
  m.elapsed = 0;
  m.duration = std::max(seconds, 0.0f);
  m.transitioning = true;
  // An instant change is applied now, so GroupVolume shows it at once.
  if (m.duration == 0) StepMixers(0);
}

float AudioSystem::GroupVolume(const AudioMixerGroup& group) {
  const int g = group.Index();
  return g < 0 ? 0.0f : StateOf(*group.Mixer()).volumes[static_cast<size_t>(g)];
}

float AudioSystem::GroupGain(const AudioMixerGroup& group) {
  const int g = group.Index();
  if (g < 0) return 1.0f;
  // A zero step refreshes the gains without moving fades on, so recent parameter changes count.
  StepMixers(0);
  return StateOf(*group.Mixer()).gains[static_cast<size_t>(g)];
}

int AudioSystem::BusOf(const AudioMixerGroup& group) {
  const int g = group.Index();
  if (g < 0) return -1;
  const MixerState& m = StateOf(*group.Mixer());
  return m.busBase < 0 ? -1 : m.busBase + g;
}

// Moves fades on, then rebuilds every group's gain from its volume, its parameters and its parent.
void AudioSystem::StepMixers(float dt) {
  for (MixerState& m : _mixers) {
    if (m.transitioning) {
      m.elapsed += dt;
      // Fades run linearly in decibels: from 0 to -80 over 2 s, after 0.5 s u is 0.25 and the
      // volume is -20.
      const float u = m.duration > 0 ? std::min(m.elapsed / m.duration, 1.0f) : 1.0f;
      for (size_t g = 0; g < m.volumes.size(); ++g)
        m.volumes[g] = m.from[g] + (m.to[g] - m.from[g]) * u;
      m.transitioning = u < 1.0f;
    }
    for (size_t g = 0; g < m.volumes.size(); ++g) {
      float gain = DecibelsToGain(m.volumes[g]);
      for (size_t p = 0; p < m.parameters.size(); ++p) {
        if (m.mixer->ParameterGroup(static_cast<int>(p)) == static_cast<int>(g)) {
          gain *= DecibelsToGain(m.parameters[p]);
        }
      }
      // Parents come first in the list, so theirs is already final.
      if (int parent = m.mixer->ParentOf(static_cast<int>(g)); parent >= 0) {
        gain *= m.gains[static_cast<size_t>(parent)];
      }
      m.gains[g] = gain;
    }
  }
}

// Takes a free slot and queues its start, returning the index, or -1 when all are in use.
int AudioSystem::StartVoice(AudioSource& owner, std::shared_ptr<AudioClip> clip, bool loop,
                            float gain, int bus) {
  auto it = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.inUse; });
  if (it == _voices.end()) {
    // Logged once, so a busy scene does not flood the log.
    if (!_warnedVoices) Log::Info("audio: every voice is busy; a sound was dropped");
    _warnedVoices = true;
    return -1;
  }
  const int index = static_cast<int>(it - _voices.begin());
  Voice& v = *it;
  // Made here, never on the audio thread; not at all when nobody listens.
  const std::vector<float>* samples = _output->Audible() ? &clip->Samples() : nullptr;
  // The length is sent even without samples.
  const int64_t count = samples ? static_cast<int64_t>(samples->size()) : clip->SampleCount();
  // Keeps VoiceTime from reporting the slot's previous position before the start command is
  // handled.
  _mixer.ResetPosition(index);
  v.owner = &owner;
  v.clip = std::move(clip);
  v.inUse = true;
  v.releasing = v.dirty = false;
  v.loop = loop;
  v.gain = gain;
  v.bus = bus;
  // A new number keeps an end report for the slot's last use from matching this one.
  ++v.generation;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Start;
  c.index = index;
  c.generation = v.generation;
  c.samples = samples ? samples->data() : nullptr;
  c.count = count;
  c.loop = loop;
  c.gain = gain;
  c.bus = bus;
  _pending.push_back(c);
  return index;
}

// Only marks the voice, so several changes in one frame go out as a single command from Flush.
void AudioSystem::UpdateVoice(int voice, bool loop, float gain, int bus) {
  Voice& v = _voices[static_cast<size_t>(voice)];
  v.loop = loop;
  v.gain = gain;
  v.bus = bus;
  v.dirty = true;
}

// Queues a stop but keeps the slot and its clip, because the audio thread may still be reading the
// samples. SyncVoices frees them once the mixer reports the end.
void AudioSystem::ReleaseVoice(int voice) {
  Voice& v = _voices[static_cast<size_t>(voice)];
  if (!v.inUse || v.releasing) return;
  v.owner = nullptr;
  v.releasing = true;
  v.dirty = false;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Stop;
  c.index = voice;
  c.generation = v.generation;
  _pending.push_back(c);
}

bool AudioSystem::VoicePlaying(int voice) const {
  const Voice& v = _voices[static_cast<size_t>(voice)];
  // The mixer may have finished before SyncVoices has noticed, so its report is checked as well.
  return v.inUse && !v.releasing && _mixer.EndedGeneration(voice) != v.generation;
}

double AudioSystem::VoiceTime(int voice) const {
  return static_cast<double>(_mixer.Position(voice)) / AudioClip::SampleRate;
}

int AudioSystem::PlayingVoices() const {
  int n = 0;
  for (int i = 0; i < SoftwareMixer::MaxVoices; ++i) n += VoicePlaying(i) ? 1 : 0;
  return n;
}

void AudioSystem::SyncVoices() {
  for (int i = 0; i < SoftwareMixer::MaxVoices; ++i) {
    Voice& v = _voices[static_cast<size_t>(i)];
    if (!v.inUse || _mixer.EndedGeneration(i) != v.generation) continue;
    // The mixer is done with this voice: its clip may go, and the slot can be reused.
    if (v.owner) v.owner->VoiceEnded();
    // The generation survives the reset, so the next start counts on from it.
    v = Voice{nullptr, nullptr, v.generation};
  }
}

// Gathers changed bus gains and voice settings, then sends them with the waiting starts and stops.
void AudioSystem::Flush() {
  for (int b = 0; b < SoftwareMixer::MaxBuses; ++b) {
    // A bus that no mixer owns stays at full gain.
    float gain = 1.0f;
    for (const MixerState& m : _mixers) {
      if (m.busBase >= 0 && b >= m.busBase && b < m.busBase + static_cast<int>(m.gains.size())) {
        gain = m.gains[static_cast<size_t>(b - m.busBase)];
      }
    }
    if (gain == _sentBusGain[static_cast<size_t>(b)]) continue;
    _sentBusGain[static_cast<size_t>(b)] = gain;
    AudioCommand c;
    c.kind = AudioCommand::Kind::SetBus;
    c.index = b;
    c.gain = gain;
    // Ahead of this frame's starts, so new voices begin at the new level.
    _pending.insert(_pending.begin(), c);
  }
  for (int i = 0; i < SoftwareMixer::MaxVoices; ++i) {
    Voice& v = _voices[static_cast<size_t>(i)];
    if (!v.dirty) continue;
    v.dirty = false;
    AudioCommand c;
    c.kind = AudioCommand::Kind::SetVoice;
    c.index = i;
    c.generation = v.generation;
    c.loop = v.loop;
    c.gain = v.gain;
    c.bus = v.bus;
    _pending.push_back(c);
  }
  // Push takes the whole list or nothing; when the queue is full, the commands wait in order for
  // the next frame.
  if (!_pending.empty() && _mixer.Commands().Push(_pending)) _pending.clear();
}

void AudioSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Render) return;
  World& world = GetWorld();
  // Gains come before Flush so this frame's levels are sent, and Flush before Advance so an output
  // that mixes on this thread sees the new commands. Collecting last picks up voices that ended in
  // that mix.
  StepMixers(world.GetTime().UnscaledDeltaTime());
  Flush();
  const double now = world.Clock().WallSeconds();
  _output->Advance(now - _lastWallSeconds);
  _lastWallSeconds = now;
  SyncVoices();
}

}  // namespace engine
