#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioSource;

// A world's sound: the live state of its mixers (group volumes, exposed parameters, snapshot
// transitions), the voices of its playing sources, and the output they go to. Everything
// here runs on the main thread; the mixer hears about it through its command queue.
class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // Null output until the host gives it a device.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& Output() const { return *_output; }

  // Exposed parameters in decibels (-80 is silence); false when the mixer has no such name.
  bool SetFloat(const AudioMixer& mixer, std::string_view name, float decibels);
  bool GetFloat(const AudioMixer& mixer, std::string_view name, float& decibels);
  // Moves every group of the snapshot's mixer to its volumes, linearly in decibels over
  // `seconds` of unscaled time (at once for 0). A missing snapshot changes nothing.
  void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
  // A group's volume in decibels as the snapshots have it now (parameters aside).
  float GroupVolume(const AudioMixerGroup& group);
  // The gain a source in that group gets: its volume and parameters and its parents'.
  float GroupGain(const AudioMixerGroup& group);

  int PlayingVoices() const;
  void OnStage(FrameStage stage) override;

 private:
  friend class AudioSource;

  struct MixerState {
    const AudioMixer* mixer;
    int busBase;  // -1 when out of buses
    std::vector<float> volumes, from, to;
    std::vector<float> parameters;
    std::vector<float> gains;
    float elapsed = 0, duration = 0;
    bool transitioning = false;
  };
  struct Voice {
    AudioSource* owner = nullptr;
    std::shared_ptr<AudioClip> clip;
    uint32_t generation = 0;
    bool inUse = false;
    bool releasing = false;  // stop sent; free once the mixer has let go
    bool dirty = false;
    bool loop = false;
    float gain = 1;
    int bus = -1;
  };

  // For AudioSource: a voice index, or -1 when every voice is busy.
  int StartVoice(AudioSource& owner, std::shared_ptr<AudioClip> clip, bool loop, float gain,
                 int bus);
  void UpdateVoice(int voice, bool loop, float gain, int bus);
  void ReleaseVoice(int voice);
  bool VoicePlaying(int voice) const;
  double VoiceTime(int voice) const;
  int BusOf(const AudioMixerGroup& group);

  MixerState& StateOf(const AudioMixer& mixer);
  void StepMixers(float dt);
  void SyncVoices();
  void Flush();

  SoftwareMixer _mixer;
  std::unique_ptr<AudioOutput> _output;
  std::vector<MixerState> _mixers;
  std::array<Voice, SoftwareMixer::MaxVoices> _voices{};
  std::array<float, SoftwareMixer::MaxBuses> _sentBusGain{};
  std::vector<AudioCommand> _pending;
  int _busesUsed = 0;
  double _lastWallSeconds = 0;
  bool _warnedVoices = false;
};

}  // namespace engine
